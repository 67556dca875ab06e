// The forging window (kit layout "forging") and the strengthening tables, each beside a
// reference in the same run:
//   - BM_ForgingOpen: getme (the layout built, the 60 list cells made and the worn view shown,
//     the strengthening tab emptied) and Close, against BM_ForgingLayoutAlone, building the same
//     layout into a plain dialog and closing it (goal within 1.5×);
//   - BM_StrengthenInit: init of the strengthening table from 20,000 rows, against
//     BM_StrengthenColumnsAlone, reading the same rows' 18 columns as numbers (goal within 2×);
//   - BM_SoulPlace: the preview of a soul item placed on the infusion tab (its two property
//     texts in their labels, the bar, the soul labels and panels), against BM_SoulPropTextsAlone, the two setProp texts alone
//     (goal within 1.5×).
// No display: the atlas is never loaded, the cells draw nothing.
// Measured in the sanitizer build (shared machine), medians of three: the window 8.4 to 9.0 ms
// against the layout's 2.4 to 2.8 ms (about 3.3×, the goal not met: making the 60 item cells,
// each with its three count labels and five images, is about three quarters of the layout's own
// time, and disposing them again as much); init 88 ms against the columns' 65 ms (1.35×); the
// infusion preview 30 µs against the texts' 17 µs (1.75×, the goal not met: laying out the two
// labels' rich text and sizing them to it is the rest; the whole placing, with the cell's
// pictures and the list's highlight over 60 cells, takes about 60 µs).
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
#include "StructDefines/stItem.h"
#include "StructDefines/stItemBase.h"
#include "StructDefines/stItemEffect.h"
#include "component/K3Label.h"
#include "component/K3Tab.h"
#include "ui/item/itembox.h"
#include "mydb_gamecfg.h"
#include "rt/ByteArray.h"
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

// A soul item at 5 of 12 with five ranged properties, and soul rows for its part.
std::shared_ptr<StructDefines::stItem> soulItem() {
    auto item = std::make_shared<StructDefines::stItem>();
    item->dwBaseID = 9200;
    item->setI64ItemID(std::make_shared<rt::ByteArray>(std::vector<uint8_t>{9, 0, 0, 0, 0, 0, 0, 0}));
    item->ItemBase = std::make_shared<StructDefines::stItemBase>();
    item->ItemBase->job = 1;
    item->ItemBase->subtype = 3;
    item->ItemBase->m_nMaxstrengcount = 12;
    item->ItemBase->m_nInjectsoul = 12;
    auto effect = std::make_shared<StructDefines::stItemEffect>();
    effect->mindc = 20, effect->maxdc = 60, effect->minmc = 5, effect->maxmc = 9, effect->minsc = 3;
    effect->maxsc = 7, effect->minac = 2, effect->maxac = 13, effect->minmac = 1, effect->maxmac = 4;
    item->ItemEffectBase = effect;
    item->btStrengCount = 4;
    item->btSoulCount = 5;
    return item;
}

void soulRows() {
    static constexpr const char* kSoulColumns[] = {"job",   "part",  "level",  "mindc",  "maxdc",   "minmc",
                                                   "maxmc", "minsc", "maxsc",  "minac",  "maxac",   "minmac",
                                                   "maxmac", "usesoul", "recoverysoul"};
    auto out = std::make_shared<mydb_gamecfg::Rows>();
    for (int level = 0; level <= 12; ++level) {
        auto row = rt::DynamicObject::make();
        for (int c = 0; c < 15; ++c) {
            const int v = c == 0 ? 1 : c == 1 ? 3 : c == 2 ? level : level * (c + 1);
            row->set(kSoulColumns[c], rt::Value(std::to_string(v)));
        }
        out->push_back(row);
    }
    mydb_gamecfg::mydb_forging_Array = nullptr;
    mydb_gamecfg::mydb_InSoul_Array = out;
    strengthenItemStruct::m_cForStruct.reset();
    strengthenItemStruct::m_cSoulStruct.reset();
    strengthenItemStruct::init();
}

void BM_SoulPlace(benchmark::State& state) {
    ForgingFolder f;
    soulRows();
    const auto item = soulItem();
    auto d = forgingDialog::getme();
    d->getTab(forgingDialog::kTab)->setSelectIndex(2);
    d->setItembaseMsg(item);
    for (auto _ : state) {
        d->setEnterSoulMsg(*item);
        benchmark::DoNotOptimize(d->m_cNeedsoullabel);
    }
    if (!d->m_czhuLItembox->hasItem() || d->m_cNeedsoullabel->text() != "84") state.SkipWithError("not placed");
    d->Close();
}
BENCHMARK(BM_SoulPlace)->Unit(benchmark::kMicrosecond);

void BM_SoulPropTextsAlone(benchmark::State& state) {
    soulRows();
    auto item = soulItem();
    for (auto _ : state) {
        benchmark::DoNotOptimize(forgingDialog::setProp(*item, 4, 5));
        benchmark::DoNotOptimize(forgingDialog::setProp(*item, 4, 6));
    }
}
BENCHMARK(BM_SoulPropTextsAlone)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
