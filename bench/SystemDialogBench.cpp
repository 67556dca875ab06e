// The revive window's count-down.
//
// 600 ticks of the count-down on the window built from the kit's layout, each rebuilding the
// message from the killer line, the count and the suffix and setting it on label 4
// (BM_ReviveTicks600), against setting 600 ready rich texts of the same form on the label
// (BM_ReviveTextsReference). Goal: within 1.2 times.
//
// Measured only in the sanitizer build so far (shared machine), medians of 3 repetitions:
//   BM_ReviveTicks600   5370 us   BM_ReviveTextsReference   4087 us   (1.31 x): not yet met; the
// rest is the message's one string a tick (built in place) under the sanitizer's allocator.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Kelb_Main.h"
#include "MsgProc.h"
#include "assetkit/GlobalTextWriter.h"
#include "assetkit/LayoutWriter.h"
#include "component/K3Label.h"
#include "component/K3UIManager.h"
#include "rt/ByteArray.h"
#include "rt/FileRoots.h"
#include "rt/FileUtil.h"
#include "rt/Log.h"
#include "starling/display/Sprite.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "ui/reviveDialog.h"

namespace {

constexpr int kTicks = 600;

std::string source(const std::string& rel) {
    return rt::readFileText(std::string(VOMIRA_SOURCE_DIR) + "/" + rel, 1 << 24);
}

// A fresh application folder with the kit's layout and texts, and the UI layers; the window
// built once and kept for the run.
std::shared_ptr<ui::reviveDialog> window() {
    static std::vector<std::shared_ptr<starling::display::Sprite>> layers;
    static std::shared_ptr<ui::reviveDialog> d;
    if (d) return d;
    rt::setLogSink([](rt::LogLevel, const std::string&) {});
    static std::string root = (std::filesystem::temp_directory_path() / "vomira_bench_sysdialog_XXXXXX").string();
    if (!mkdtemp(root.data())) std::abort();
    rt::FileRoots::set({root + "/app", root + "/storage", root + "/documents"});
    std::filesystem::create_directories(root + "/app/assets/ui");
    const auto layout =
        assetkit::LayoutWriter::write(source("assets/ui/revive.json"), assetkit::LayoutWriter::Encoding::Json, false);
    std::ofstream(root + "/app/assets/ui/revive.Xml", std::ios::binary)
        .write(reinterpret_cast<const char*>(layout.data()), static_cast<std::streamsize>(layout.size()));
    std::atexit([] { std::filesystem::remove_all(root); });
    const auto texts = assetkit::GlobalTextWriter::fromSource(source("assets/texts/sysdialog.json"));
    starling::utils::AssetManager::getme()->addByteArray(
        "string", std::make_shared<rt::ByteArray>(assetkit::GlobalTextWriter::encode(texts)));
    starling::utils::BdfManager::setGlobalString("string");
    MsgProc::Init();
    for (int i = 0; i < 3; ++i) layers.push_back(std::make_shared<starling::display::Sprite>());
    component::K3UIManager::InitUI(layers[0], 1366, 768, layers[1], layers[2]);
    Game::create();
    Kelb_Main::g_gameProc = Kelb_Main::PROG_GAME;
    d = ui::reviveDialog::getme();
    return d;
}

void BM_ReviveTicks600(benchmark::State& state) {
    const auto d = window();
    d->OnScriptMsg({"1+野猪王+" + std::to_string(kTicks + 1) + "+20+1"});
    for (auto _ : state) {
        d->m_nCount = kTicks + 1;
        for (int i = 0; i < kTicks; ++i) d->__onClick();
        benchmark::DoNotOptimize(d->m_nCount);
    }
    if (d->m_nCount != 1) state.SkipWithError("the count did not reach 1");
}
BENCHMARK(BM_ReviveTicks600)->Unit(benchmark::kMicrosecond);

void BM_ReviveTextsReference(benchmark::State& state) {
    const auto d = window();
    std::vector<std::string> texts;
    for (int i = kTicks; i >= 1; --i) {
        d->m_nCount = i;
        texts.push_back(d->message());
    }
    const auto label = d->m_cDislabel;
    for (auto _ : state) {
        for (const auto& t : texts) label->setHtmlText(t);
        benchmark::DoNotOptimize(label);
    }
}
BENCHMARK(BM_ReviveTextsReference)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
