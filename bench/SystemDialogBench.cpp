// The revive window's count-down.
//
// 600 ticks of the count-down on the window built from the kit's layout, each rebuilding the
// message from the killer line, the count and the suffix and setting it on label 4
// (BM_ReviveTicks600), against setting 600 ready rich texts of the same form on the label
// (BM_ReviveTextsReference). Goal: within 1.2 times.
//
// The feats window's command 1 filling both columns (names, colours, two property texts, the
// bar and the points; BM_FeatsFilled) against getLuaProp of the same two property texts alone
// (BM_FeatsPropertyTexts). Goal: within 1.5 times.
//
// Measured only in the sanitizer build so far (shared machine), medians of 3 repetitions:
//   BM_ReviveTicks600   5370 us   BM_ReviveTextsReference   4087 us   (1.31 x): not yet met; the
// rest is the message's one string a tick (built in place) under the sanitizer's allocator.
//   BM_FeatsFilled   208 us   BM_FeatsPropertyTexts   154 us   (1.35 x, within the goal; the
// rank names are absent from this folder's texts, so both columns are hidden).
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
#include "starling/textures/Texture.h"
#include "starling/textures/TextureAtlas.h"
#include "ui/exploitDialog.h"
#include "ui/reviveDialog.h"
#include "ui/strengthenMsg/strengthenItemStruct.h"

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
    for (const char* name : {"revive", "exploit"}) {
        const auto layout = assetkit::LayoutWriter::write(source(std::string("assets/ui/") + name + ".json"),
                                                          assetkit::LayoutWriter::Encoding::Json, false);
        std::ofstream(root + "/app/assets/ui/" + name + ".Xml", std::ios::binary)
            .write(reinterpret_cast<const char*>(layout.data()), static_cast<std::streamsize>(layout.size()));
    }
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

// The feats window's data (command 1) with two property texts of five lines each.
const std::string kFeatsNow = "4=20*3=40*6=10*5=30*13=500";
const std::string kFeatsNext = "4=30*3=60*6=20*5=40*13=800";

void BM_FeatsFilled(benchmark::State& state) {
    window();
    starling::utils::AssetManager::getme()->addTextureAtlas(
        "ui_system", std::make_shared<starling::textures::TextureAtlas>(starling::textures::Texture::fromColor(4, 4, 0)));
    const auto d = ui::exploitDialog::getme();
    const std::string reply = "1+3+" + kFeatsNow + "+" + kFeatsNext + "+500+120";
    for (auto _ : state) d->OnScriptMsg({reply});
    if (d->getLabel(ui::exploitDialog::kPoints)->text() != "120/500") state.SkipWithError("the data is not shown");
    d->Close();
}
BENCHMARK(BM_FeatsFilled)->Unit(benchmark::kMicrosecond);

void BM_FeatsPropertyTexts(benchmark::State& state) {
    window();
    for (auto _ : state) {
        auto a = ui::strengthenMsg::strengthenItemStruct::getLuaProp(kFeatsNow, "#74e60e");
        auto b = ui::strengthenMsg::strengthenItemStruct::getLuaProp(kFeatsNext, "#74e60e");
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
    }
}
BENCHMARK(BM_FeatsPropertyTexts)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
