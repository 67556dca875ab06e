// The chat window (kit layout "chat") filing lines, each beside a reference in the same run:
//   - BM_ChatAddLines: 200 lines of nearby, world, system (with an item token), private and voice
//     kinds through AddChat into the open window (list 10 and the world tab's list 17 each keep
//     their last rows) against BM_ChatLabelsAlone, setting the same 200 rich texts on as many
//     plain labels (goal within 1.5×);
//   - BM_ChatRefresh: refresh of a full store (100 lines in slot 0, the channels' slots full)
//     against BM_ChatRefreshLabelsAlone, the rebuilt lines' rich texts set on as many plain labels
//     (goal within 1.5×).
//   - BM_ChatStripLines: 100 lines through sendcontrol into the main screen's strip (rows of
//     chatControlPanel from a template with label 414, at most 21 kept, each sized by setword)
//     against BM_ChatStripLabelsAlone, the rows' same texts on as many plain labels of the row's
//     width (goal within 1.5×);
//   - BM_NoticeSteps: the stage notice label's 40 steps run by the stage timer on a fake clock
//     against BM_NoticeStepsAlone, setting the label's alpha and y 40 times directly (goal
//     within 1.2×); the text is given outside the timing.
// No display: the atlas is never loaded, the lines draw nothing. The labels of the references
// lay their texts out to know their heights, as a line's label does.
// Measured in the sanitizer build, medians of three: 200 lines 110 ms against 19.2 ms (5.7×: each
// line is a copy of the template with its bubble and animation, and the oldest is disposed); the
// rebuild 27.5 ms against 11.1 ms (2.5×); 100 strip lines 19.4 ms against 8.8 ms (2.2×: each row
// is a copy of the template, and past 21 rows the oldest is disposed); a notice's 40 steps 34 µs
// against 0.6 µs (each step is a pass of the stage timer, the reference none; the pause around the
// text is counted too). Again in one run on a loaded machine (load 24): 200 lines 250 ms against
// 51.6 ms (4.8×), the rebuild 72.2 ms against 23.7 ms (3.0×), the strip 52.8 ms against 18.8 ms
// (2.8×). Of the lines' profile, laying out the line's text is 14 % (the reference lays its
// labels out too), scrolling to the end after each line 12 % (the content's height is measured
// from the bounds of every row in the view), copying the template 6 % and disposing the oldest
// 5 %; of the strip's, laying out the text to size the row is 28 %, copying the template 4.5 %
// and its disposal 3 %.
// A Release build, one session of 15 interleaved pairs (scripts/bench-pairs) on the shared machine
// (load 17 to 24, four other benchmark programs running beside it): 200 lines 3.8x their
// labels alone, the strip 1.47x (13 of 15 pairs above 1.1x), the refresh 2.5x (goal 1.5x: the
// strip met, the lines and the refresh not).
// A later Release session, before and after a filed text is read as JSON only when it can be
// JSON (its first character past the blanks begins a value), where every line's text went through
// the parser and its thrown error (10 % of the lines' profile, the error alone 6.6 %); two
// alternating runs of bench-pairs -n 8 each, load 28: 200 lines 4.68x / 3.93x before, 4.09x /
// 3.92x after (8.6 / 9.2 ms before, 8.1 / 8.0 ms after); the strip 1.79x / 1.73x before, 1.52x /
// 1.39x after; the refresh 2.38x / 2.62x before, 1.77x / 1.84x after. Goal 1.5x: the strip met
// in one of the two runs, the refresh and the lines not. The lines' profile after: laying out
// each line's text 36 % (the reference lays out its labels too), scrolling to the end after
// each line 23 % (the content's height is the union of the bounds of every kept row, in each of
// the two lists the line joins), making the row from the template 9.5 % and disposing the oldest
// 8.5 %, the rich texts of the list and the strip 9 %: the reference makes no row, builds no
// text and scrolls nothing, so 1.5x is out of its reach (without the scroll it would still be
// about 3x). The strip's: laying out the text to size the row 59 % (the reference 1x of this),
// the row's copy and disposal 12 %, the strip's rich text 9 %.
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
#include "rt/FakeClock.h"
#include "starling/core/Starling.h"
#include "starling/native/Stage.h"
#include "starling/utils/StageTimer.h"
#include "ui/chatsystem/chatControlPanel.h"
#include "ui/control.h"
#include "ui/tipmsg/stagenoticelabel.h"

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

void setOnLabels(benchmark::State& state, const std::vector<std::string>& texts, double width = 480) {
    std::vector<std::shared_ptr<component::K3Label>> labels;
    for (size_t i = 0; i < texts.size(); ++i) {
        // Sized by its text, as a line's label is: the text is laid out to know its height.
        auto l = std::make_shared<component::K3Label>();
        l->setWidth(width);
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

// ---- the main screen's strip ----

constexpr int kStripLines = 100;
constexpr double kStripWidth = 362;

// The strip's list with its row template (label 414), as the main screen's layout makes it.
std::shared_ptr<component::K3ListBox> stripList() {
    auto tpl = std::make_shared<component::K3Panel>();
    tpl->setSize(kStripWidth, 28);
    auto label = std::make_shared<component::K3Label>();
    label->setID(ui::chatsystem::chatControlPanel::kLabel);
    label->setSize(kStripWidth, 28);
    tpl->addChild(label);
    auto list = std::make_shared<component::K3ListBox>();
    list->setSize(kStripWidth, 257);
    list->setTemplateClass<ui::chatsystem::chatControlPanel>(tpl);
    return list;
}

void BM_ChatStripLines(benchmark::State& state) {
    ChatFolder f;
    const auto hud = ui::control::getme();
    hud->m_cChatListbox = stripList();
    const auto input = lines(kStripLines);
    for (auto _ : state) {
        for (const Line& l : input) chatDialog::sendcontrol(l.type, l.sender, l.msg, l.target);
        benchmark::DoNotOptimize(hud->m_cChatListbox->comCount());
    }
    if (hud->m_cChatListbox->comCount() == 0) state.SkipWithError("the strip shows nothing");
    hud->m_cChatListbox = nullptr;
}

void BM_ChatStripLabelsAlone(benchmark::State& state) {
    std::vector<std::string> texts;
    {
        ChatFolder f;
        const auto hud = ui::control::getme();
        hud->m_cChatListbox = stripList();
        for (const Line& l : lines(kStripLines)) {
            const int before = hud->m_cChatListbox->comCount();
            chatDialog::sendcontrol(l.type, l.sender, l.msg, l.target);
            if (hud->m_cChatListbox->comCount() == before && before < ui::control::kChatRows) continue;  // off the strip
            const auto rows = hud->m_cChatListbox->getAllChild();
            if (const auto row = std::dynamic_pointer_cast<ui::chatsystem::chatControlPanel>(rows.empty() ? nullptr : rows.back()))
                texts.push_back(row->word());
        }
        hud->m_cChatListbox = nullptr;
    }
    setOnLabels(state, texts, kStripWidth);
}

// ---- the stage notice label ----

struct NoticeStage {
    NoticeStage() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        clock = std::make_shared<rt::FakeClock>(1000);
        rt::Clock::install(clock);
        native = std::make_shared<starling::native::Stage>(64, 64, "bench");
        starling = std::make_shared<starling::core::Starling>(
            [] { return std::make_shared<starling::display::Sprite>(); }, native, std::nullopt, "software");
        timer = starling::utils::StageTimer::install(*starling);
    }
    // One frame 100 ms after the last: the label's next step.
    void step() {
        clock->advance(ui::tipmsg::stagenoticelabel::kStepMs);
        starling->boFreeDraw = false;
        starling->nThisFrameTimeBeginAt = rt::getTimer();
        timer->onStageEnterFrame(frame);
    }
    std::shared_ptr<rt::FakeClock> clock;
    std::shared_ptr<starling::native::Stage> native;
    std::shared_ptr<starling::core::Starling> starling;
    std::shared_ptr<starling::utils::StageTimer> timer;
    rt::Event frame{rt::Event::ENTER_FRAME};
};

NoticeStage& noticeStage() {
    static NoticeStage s;
    return s;
}

void BM_NoticeSteps(benchmark::State& state) {
    NoticeStage& s = noticeStage();
    const auto label = ui::tipmsg::stagenoticelabel::getMe();
    for (auto _ : state) {
        state.PauseTiming();
        label->setValue("[2区]旅人 获得了宝物");
        state.ResumeTiming();
        for (int i = 0; i < ui::tipmsg::stagenoticelabel::kSteps; ++i) s.step();
    }
    if (label->y() != ui::tipmsg::stagenoticelabel::kTop) state.SkipWithError("the steps did not end");
}

void BM_NoticeStepsAlone(benchmark::State& state) {
    NoticeStage& s = noticeStage();
    const auto label = ui::tipmsg::stagenoticelabel::getMe();
    for (auto _ : state) {
        double alpha = 0;
        double y = ui::tipmsg::stagenoticelabel::kTop;
        for (int i = 1; i <= ui::tipmsg::stagenoticelabel::kSteps; ++i) {
            s.clock->advance(ui::tipmsg::stagenoticelabel::kStepMs);
            alpha += i <= 9 ? 0.15 : i >= 11 ? -0.15 : 0;
            y -= 1.5;
            label->setAlpha(alpha);
            label->setY(y);
        }
        benchmark::DoNotOptimize(label->y());
    }
}

}  // namespace

BENCHMARK(BM_ChatStripLines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChatStripLabelsAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChatAddLines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChatLabelsAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChatRefresh)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChatRefreshLabelsAlone)->Unit(benchmark::kMicrosecond);
// Last: they install a stage and a fake clock for the rest of the run.
BENCHMARK(BM_NoticeSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NoticeStepsAlone)->Unit(benchmark::kMicrosecond);
