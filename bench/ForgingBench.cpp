// The forging window (kit layout "forging") and the strengthening tables, each beside a
// reference in the same run:
//   - BM_ForgingOpen: getme (the layout built, the 60 list cells made and the worn view shown,
//     the strengthening tab emptied) and Close, against BM_ForgingLayoutAlone, building the same
//     layout into a plain dialog and closing it (goal within 1.5×);
//   - BM_StrengthenInit: init of the strengthening table from 20,000 rows, against
//     BM_StrengthenColumnsAlone, reading the same rows' 18 columns as numbers (goal within 2×).
// No display: the atlas is never loaded, the cells draw nothing.
// Measured in the sanitizer build (shared machine), medians of three: the window 8.4 to 9.0 ms
// against the layout's 2.4 to 2.8 ms (about 3.3×, the goal not met: making the 60 item cells,
// each with its three count labels and five images, is about three quarters of the layout's own
// time, and disposing them again as much); init 88 ms against the columns' 65 ms (1.35×).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Kelb_Main.h"
#include "MsgProc.h"
#include "assetkit/LayoutWriter.h"
#include "component/K3Dialog.h"
#include "component/K3UIManager.h"
#include "mydb_gamecfg.h"
#include "rt/Convert.h"
#include "rt/DynamicObject.h"
#include "rt/FileRoots.h"
#include "rt/FileUtil.h"
#include "rt/Log.h"
#include "starling/display/Sprite.h"
#include "ui/forging/forgingDialog.h"
#include "ui/strengthenMsg/strengthenItemStruct.h"

namespace {

using ui::forging::forgingDialog;
using ui::strengthenMsg::strengthenItemStruct;

constexpr const char* kColumns[] = {"job",   "part",  "level", "mindc",  "maxdc",  "minmc",   "maxmc",
                                    "minsc", "maxsc", "minac", "maxac",  "minmac", "maxmac",  "success",
                                    "usegold", "useyb", "increasegold", "increaseyb"};
constexpr int kRows = 20000;

// A fresh application folder with the layout and the UI layers.
struct ForgingFolder {
    ForgingFolder() {
        rt::setLogSink([](rt::LogLevel, const std::string&) {});
        root = (std::filesystem::temp_directory_path() / "vomira_bench_forging_XXXXXX").string();
        if (!mkdtemp(root.data())) std::abort();
        rt::FileRoots::set({root + "/app", root + "/storage", root + "/documents"});
        std::filesystem::create_directories(root + "/app/assets/ui");
        const std::string source = rt::readFileText(std::string(VOMIRA_SOURCE_DIR) + "/assets/ui/forging.json", 1 << 24);
        const auto bytes = assetkit::LayoutWriter::write(source, assetkit::LayoutWriter::Encoding::Json, false);
        std::ofstream(root + "/app/assets/ui/forging.Xml", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        MsgProc::Init();
        for (int i = 0; i < 3; ++i) layers.push_back(std::make_shared<starling::display::Sprite>());
        component::K3UIManager::InitUI(layers[0], 1366, 768, layers[1], layers[2]);
        Game::create();
        Kelb_Main::g_gameProc = Kelb_Main::PROG_GAME;
    }
    ~ForgingFolder() { std::filesystem::remove_all(root); }
    std::string root;
    std::vector<std::shared_ptr<starling::display::Sprite>> layers;
};

void BM_ForgingOpen(benchmark::State& state) {
    ForgingFolder f;
    for (auto _ : state) {
        auto d = forgingDialog::getme();
        benchmark::DoNotOptimize(d->m_cList.count());
        d->Close();
    }
    auto d = forgingDialog::getme();
    if (d->m_cList.count() != forgingDialog::HERO_COUNT || d->m_cList.m_removeItems.size() != 32)
        state.SkipWithError("not the worn view of 60 cells");
    d->Close();
}
BENCHMARK(BM_ForgingOpen)->Unit(benchmark::kMicrosecond);

void BM_ForgingLayoutAlone(benchmark::State& state) {
    ForgingFolder f;
    for (auto _ : state) {
        auto d = std::make_shared<component::K3Dialog>();
        component::K3UIManager::createdialog("forging", d);
        benchmark::DoNotOptimize(d->getTouchSheet(forgingDialog::kList));
        d->Close();
    }
}
BENCHMARK(BM_ForgingLayoutAlone)->Unit(benchmark::kMicrosecond);

// 20,000 rows of the strengthening table: three jobs, four parts, levels 0 to 12, repeated.
const mydb_gamecfg::RowArray& rows() {
    static const mydb_gamecfg::RowArray all = [] {
        auto out = std::make_shared<mydb_gamecfg::Rows>();
        for (int i = 0; i < kRows; ++i) {
            auto row = rt::DynamicObject::make();
            for (int c = 0; c < 18; ++c) row->set(kColumns[c], rt::Value(std::to_string((i + c) % 13)));
            out->push_back(row);
        }
        return out;
    }();
    return all;
}

void BM_StrengthenInit(benchmark::State& state) {
    mydb_gamecfg::mydb_forging_Array = rows();
    mydb_gamecfg::mydb_InSoul_Array = nullptr;
    for (auto _ : state) {
        strengthenItemStruct::m_cForStruct.reset();
        strengthenItemStruct::m_cSoulStruct.reset();
        strengthenItemStruct::init();
        benchmark::DoNotOptimize(strengthenItemStruct::m_cForStruct->size());
    }
    if (strengthenItemStruct::m_cForStruct->size() != size_t(kRows)) state.SkipWithError("not every row");
}
BENCHMARK(BM_StrengthenInit)->Unit(benchmark::kMillisecond);

void BM_StrengthenColumnsAlone(benchmark::State& state) {
    const auto& all = rows();
    for (auto _ : state) {
        int64_t sum = 0;
        for (const auto& r : *all)
            for (const char* c : kColumns) sum += rt::toInt32(rt::stringToNumber(r->get(c).toString()));
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_StrengthenColumnsAlone)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
