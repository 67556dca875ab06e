// The chat window (kit layout "chat") filing lines, each beside a reference in the same run:
//   - BM_ChatAddLines: 200 lines of nearby, world, system (with an item token), private and voice
//     kinds through AddChat into the open window (list 10 and the world tab's list 17 each keep
//     their last rows) against BM_ChatLabelsAlone, setting the same 200 rich texts on as many
//     plain labels (goal within 1.5×);
//   - BM_ChatRefresh: refresh of a full store (100 lines in slot 0, the channels' slots full)
//     against BM_ChatRefreshLabelsAlone, the rebuilt lines' rich texts set on as many plain labels
//     (goal within 1.5×).
// No display: the atlas is never loaded, the lines draw nothing. The labels of the references
// lay their texts out to know their heights, as a line's label does.
// Measured in the sanitizer build, medians of three: 200 lines 110 ms against 19.2 ms (5.7×: each
// line is a copy of the template with its bubble and animation, and the oldest is disposed); the
// rebuild 27.5 ms against 11.1 ms (2.5×).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "assetkit/GlobalTextWriter.h"
#include "assetkit/LayoutWriter.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3Tab.h"
#include "component/K3UIManager.h"
#include "creatures/MainPlayer.h"
#include "rt/ByteArray.h"
#include "rt/FileRoots.h"
#include "rt/FileUtil.h"
#include "rt/Log.h"
#include "starling/display/Sprite.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/Base64.h"
#include "starling/utils/BdfManager.h"
#include "ui/chatsystem/chatDialog.h"
#include "ui/chatsystem/chatMessage.h"
#include "ui/control.h"

namespace {

using ui::chatsystem::chatDialog;
using ui::chatsystem::chatMessage;

constexpr int kLines = 200;
constexpr int kAllList = 10;
constexpr int kWorldList = 17;

// A fresh application folder with the chat layout and the social texts; the window built and
// its world tab made.
struct ChatFolder {
    ChatFolder() {
        rt::setLogSink([](rt::LogLevel, const std::string&) {});
        root = (std::filesystem::temp_directory_path() / "vomira_bench_chat_XXXXXX").string();
        if (!mkdtemp(root.data())) std::abort();
        rt::FileRoots::set({root + "/app", root + "/storage", root + "/documents"});
        std::filesystem::create_directories(root + "/app/assets/ui");
        const std::string source = rt::readFileText(std::string(VOMIRA_SOURCE_DIR) + "/assets/ui/chat.json", 1 << 24);
        const auto bytes = assetkit::LayoutWriter::write(source, assetkit::LayoutWriter::Encoding::Json, false);
        std::ofstream(root + "/app/assets/ui/chat.Xml", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        for (int i = 0; i < 3; ++i) layers.push_back(std::make_shared<starling::display::Sprite>());
        component::K3UIManager::InitUI(layers[0], 1366, 768, layers[1], layers[2]);
        Game::create();
        Game::mainPlayer()->set_m_szName("勇者");
        ui::control::getme();
        const auto texts = assetkit::GlobalTextWriter::fromSource(
            rt::readFileText(std::string(VOMIRA_SOURCE_DIR) + "/assets/texts/social.json", 1 << 20));
        starling::utils::BdfManager::resetGlobalString();
        starling::utils::AssetManager::getme()->addByteArray(
            "string", std::make_shared<rt::ByteArray>(assetkit::GlobalTextWriter::encode(texts)));
        starling::utils::BdfManager::setGlobalString("string");
        chatDialog::clearStore();
        window = chatDialog::getme();
        window->getTab(4)->setSelectIndex(2, true);
    }
    ~ChatFolder() {
        chatDialog::clearStore();
        window->Close();
        std::filesystem::remove_all(root);
    }
    std::string root;
    std::vector<std::shared_ptr<starling::display::Sprite>> layers;
    std::shared_ptr<chatDialog> window;
};

struct Line {
    int type;
    std::string sender;
    std::string msg;
    std::string target;
};

// Five kinds in turn: nearby and world lines of other players, a system line with an item
// token, a private line and a voice record.
std::vector<Line> lines(int n) {
    const std::string voice = "{\"text\":\"语音\",\"soundaddr\":\"" + starling::utils::Base64::encode("http://voice/1") +
                              "\",\"time\":4000}";
    std::vector<Line> out;
    for (int i = 0; i < n; ++i) {
        const std::string k = std::to_string(i);
        switch (i % 5) {
        case 0: out.push_back({2, "路人" + k, "附近的消息 " + k, ""}); break;
        case 1: out.push_back({8, "[3区]剑客" + k, "世界频道的一句话，带一点长度 " + k, ""}); break;
        case 2: out.push_back({3, "", "获得了 <i>长剑,1203</i> 第" + k + "次", ""}); break;
        case 3: out.push_back({1, "密友" + k, "悄悄话 " + k, "勇者"}); break;
        default: out.push_back({8, "歌者" + k, voice, ""}); break;
        }
    }
    return out;
}

// The rich texts the window's lists show, oldest first.
std::vector<std::string> shownTexts(const std::shared_ptr<chatDialog>& w) {
    std::vector<std::string> out;
    for (int id : {kAllList, kWorldList})
        if (const auto list = w->getListBox(id))
            for (const auto& c : list->getAllChild())
                if (const auto l = std::dynamic_pointer_cast<chatMessage>(c)) out.push_back(l->richText());
    return out;
}

void setOnLabels(benchmark::State& state, const std::vector<std::string>& texts) {
    std::vector<std::shared_ptr<component::K3Label>> labels;
    for (size_t i = 0; i < texts.size(); ++i) {
        // Sized by its text, as a line's label is: the text is laid out to know its height.
        auto l = std::make_shared<component::K3Label>();
        l->setWidth(480);
        l->setWordWrap(true);
        l->setAutoSize("vertical");
        labels.push_back(std::move(l));
    }
    // Each round moves the texts one label on, so every label gets a new text to lay out.
    size_t round = 0;
    for (auto _ : state) {
        double h = 0;
        ++round;
        for (size_t i = 0; i < texts.size(); ++i) {
            labels[i]->setHtmlText(texts[(i + round) % texts.size()]);
            h += labels[i]->m_TextField()->height();
        }
        benchmark::DoNotOptimize(h);
    }
}

void BM_ChatAddLines(benchmark::State& state) {
    ChatFolder f;
    const auto input = lines(kLines);
    for (auto _ : state) {
        for (const Line& l : input) chatDialog::AddChat(l.type, l.sender, l.msg, l.target);
        benchmark::DoNotOptimize(f.window->getListBox(kAllList)->comCount());
    }
    if (f.window->getListBox(kWorldList)->comCount() == 0) state.SkipWithError("the world list shows nothing");
}

void BM_ChatLabelsAlone(benchmark::State& state) {
    std::vector<std::string> texts;
    {
        ChatFolder f;
        // Each line as the lists show it: the rich texts of 200 lines filed one by one.
        for (const Line& l : lines(kLines)) {
            chatDialog::AddChat(l.type, l.sender, l.msg, l.target);
            for (int id : {kAllList, kWorldList}) {
                const auto list = f.window->getListBox(id);
                const auto& rows = list->getAllChild();
                if (l.type == 8 || id == kAllList)
                    if (const auto last = std::dynamic_pointer_cast<chatMessage>(rows.empty() ? nullptr : rows.back()))
                        texts.push_back(last->richText());
            }
        }
    }
    setOnLabels(state, texts);
}

// A full store: 100 lines, the world's and private slots holding their 50.
void fillStore() {
    for (const Line& l : lines(kLines)) chatDialog::AddChat(l.type, l.sender, l.msg, l.target);
}

void BM_ChatRefresh(benchmark::State& state) {
    ChatFolder f;
    fillStore();
    for (auto _ : state) {
        f.window->refresh();
        benchmark::DoNotOptimize(f.window->getListBox(kAllList)->comCount());
    }
}

void BM_ChatRefreshLabelsAlone(benchmark::State& state) {
    std::vector<std::string> texts;
    {
        ChatFolder f;
        fillStore();
        f.window->refresh();
        texts = shownTexts(f.window);
    }
    setOnLabels(state, texts);
}

}  // namespace

BENCHMARK(BM_ChatAddLines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChatLabelsAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChatRefresh)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChatRefreshLabelsAlone)->Unit(benchmark::kMicrosecond);
