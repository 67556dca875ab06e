// The battle hall (kit layout "kfyzdailog") and its count-up (kit layout "kfyzMatching"), each
// beside a reference in the same run:
//   - BM_BattleHallBuild: getme (the layout built, the tabs' captions and listeners, the
//     registration page's texts, award cells and state query) and Close against
//     BM_BattleLayoutAlone, building the same layout into a plain dialog and closing it (goal
//     within 1.3×);
//   - BM_CountUpFrames: 1000 frame steps of a counting window (the elapsed time read, label 3
//     set, the window kept on top of its layer) against BM_CountUpLabelAlone, setting label 3 to
//     the same text 1000 times (goal within 1.2×).
// No display: the atlas is never loaded, the award cells draw nothing.
// Measured in the sanitizer build, medians of three: the hall 2.75 ms against 2.25 ms (1.22×);
// the count-up 448 us against 395 us (1.13×; the window keeps its time label at hand).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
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
#include "component/K3Panel.h"
#include "component/K3UIManager.h"
#include "rt/ByteArray.h"
#include "rt/Clock.h"
#include "rt/FileRoots.h"
#include "rt/FileUtil.h"
#include "rt/Log.h"
#include "starling/display/Sprite.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"
#include "ui/sbk/KfyzMatching.h"
#include "ui/sbk/kf_sbkdialog.h"

namespace {

using ui::sbk::kf_sbkdialog;
using ui::sbk::KfyzMatching;

constexpr int kFrames = 1000;

// A fresh application folder with the two layouts, the UI layers and the battle's texts.
struct BattleFolder {
    BattleFolder() {
        rt::setLogSink([](rt::LogLevel, const std::string&) {});
        root = (std::filesystem::temp_directory_path() / "vomira_bench_battle_XXXXXX").string();
        if (!mkdtemp(root.data())) std::abort();
        rt::FileRoots::set({root + "/app", root + "/storage", root + "/documents"});
        std::filesystem::create_directories(root + "/app/assets/ui");
        for (const char* layout : {"kfyzdailog", "kfyzMatching"}) {
            const std::string source =
                rt::readFileText(std::string(VOMIRA_SOURCE_DIR) + "/assets/ui/" + layout + ".json", 1 << 24);
            const auto bytes = assetkit::LayoutWriter::write(source, assetkit::LayoutWriter::Encoding::Json, false);
            std::ofstream(root + "/app/assets/ui/" + layout + ".Xml", std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        for (int i = 0; i < 3; ++i) layers.push_back(std::make_shared<starling::display::Sprite>());
        component::K3UIManager::InitUI(layers[0], 1366, 768, layers[1], layers[2]);
        Game::create();
        ui::control::getme();
        const auto texts = assetkit::GlobalTextWriter::fromSource(
            rt::readFileText(std::string(VOMIRA_SOURCE_DIR) + "/assets/texts/battle.json", 1 << 20));
        const auto encoded = assetkit::GlobalTextWriter::encode(texts);
        starling::utils::BdfManager::resetGlobalString();
        starling::utils::AssetManager::getme()->addByteArray("string", std::make_shared<rt::ByteArray>(encoded));
        starling::utils::BdfManager::setGlobalString("string");
        ui::lua::LuaScript::keepSentCalls(false);
    }
    ~BattleFolder() { std::filesystem::remove_all(root); }
    std::string root;
    std::vector<std::shared_ptr<starling::display::Sprite>> layers;
};

void BM_BattleHallBuild(benchmark::State& state) {
    BattleFolder f;
    for (auto _ : state) {
        auto d = kf_sbkdialog::getme();
        benchmark::DoNotOptimize(d->getPanel(kf_sbkdialog::kAwards)->numChildren());
        d->Close();
    }
    auto d = kf_sbkdialog::getme();
    const auto awards = d->getPanel(kf_sbkdialog::kAwards);
    int cells = 0;
    for (int i = 0; i < awards->numChildren(); ++i) cells += std::dynamic_pointer_cast<ui::item::itembox>(awards->getChildAt(i)) ? 1 : 0;
    if (cells != 3) state.SkipWithError("the hall shows no three awards");
    d->Close();
}

void BM_BattleLayoutAlone(benchmark::State& state) {
    BattleFolder f;
    for (auto _ : state) {
        auto d = std::make_shared<component::K3Dialog>();
        component::K3UIManager::createdialog("kfyzdailog", d);
        benchmark::DoNotOptimize(d->getPanel(kf_sbkdialog::kAwards));
        d->Close();
    }
}

// The count-up among two other windows of its layer, as it is while other windows open.
struct CountingWindow {
    CountingWindow() : w(KfyzMatching::getme()) {
        f.layers[0]->addChild(w);
        for (int i = 0; i < 2; ++i) f.layers[0]->addChild(std::make_shared<starling::display::Sprite>());
        w->start();
    }
    ~CountingWindow() {
        w->stop();
        w->Close();
    }
    BattleFolder f;
    std::shared_ptr<KfyzMatching> w;
};

void BM_CountUpFrames(benchmark::State& state) {
    CountingWindow c;
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i) c.w->onEnterFrame();
        benchmark::DoNotOptimize(c.w->getLabel(KfyzMatching::kTimeLabel)->text());
    }
    auto* layer = c.w->parent();
    if (!layer || layer->getChildIndex(c.w.get()) != layer->numChildren() - 1) state.SkipWithError("the count-up is not on top");
}

void BM_CountUpLabelAlone(benchmark::State& state) {
    CountingWindow c;
    const auto label = c.w->getLabel(KfyzMatching::kTimeLabel);
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i)
            label->setText(KfyzMatching::formatTime(std::trunc((rt::getTimer() - c.w->m_beginTime) / 1000)));
        benchmark::DoNotOptimize(label->text());
    }
}

}  // namespace

BENCHMARK(BM_BattleHallBuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleLayoutAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CountUpFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CountUpLabelAlone)->Unit(benchmark::kMicrosecond);
