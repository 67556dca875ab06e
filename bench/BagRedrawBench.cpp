// The bag's whole redraw.
//
// Refresh("") of a bag window built from the kit's layout, its 90 cells full of equipment the
// player cannot wear yet (each cell shown, framed and marked; BM_BagRefreshAll), against setitem
// of the same 90 records on the same cells alone (BM_BagSetItemsAlone). Goal: within 2 times.
// Runs on SDL's offscreen driver with a software Starling.
//
// A whole redraw used to clear every cell first: each cell's record was dropped and made anew,
// its labels, marks and shine listener reset, then all of it set again (Release 124 µs against
// 36 µs, 3.45 x; sanitizer test build 1.45 ms for the whole redraw). Now a cell that gets an item
// is drawn over once. Sanitizer test build, shared machine, medians of three (Release still to
// be measured):
//   BM_BagRefreshAll   0.68 ms   BM_BagSetItemsAlone   0.49 ms   (1.4 x)
// The rest of the difference is the frame (one texture look-up by name per cell) and the two
// mark tests of each piece of equipment.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "KitWindowStage.h"
#include "StructDefines/stItem.h"
#include "assetkit/GlobalTextWriter.h"
#include "assetkit/LayoutWriter.h"
#include "assetkit/TableWriter.h"
#include "component/K3UIManager.h"
#include "creatures/MainPlayer.h"
#include "mydb_gamecfg.h"
#include "rt/ByteArray.h"
#include "rt/FileRoots.h"
#include "rt/FileUtil.h"
#include "rt/Log.h"
#include "rt/MainLoop.h"
#include "starling/core/Starling.h"
#include "starling/display/Sprite.h"
#include "starling/native/Stage.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/StageTimer.h"
#include "ui/bag.h"
#include "ui/control.h"

namespace {

// A fresh application folder with the kit's layouts "control" and "bag", the kit's item table,
// the UI layers and a software Starling on the offscreen driver; the bag full of level-75
// equipment for a level-10 player. Kept for the run.
std::shared_ptr<ui::bag> fullBag() {
    static std::shared_ptr<ui::bag> b;
    if (b) return b;
    benchsupport::kitWindowStage({"control", "bag"});
    Game::mainPlayer()->set_m_nLevel(10);
    ui::control::getme();
    for (uint32_t i = 0; i < 90; ++i) {
        auto it = std::make_shared<StructDefines::stItem>();
        std::vector<uint8_t> id(8, 0);
        id[0] = static_cast<uint8_t>(i + 1);
        it->setI64ItemID(std::make_shared<rt::ByteArray>(id));
        it->dwBaseID = 7302;
        it->getbase();
        it->setCount(1);
        it->location = std::make_shared<StructDefines::stItemLocationNew>();
        it->location->btLocation = 3;
        it->location->btIndex = static_cast<int>(i);
        ui::bag::addItem(it);
    }
    b = ui::bag::getme();
    return b;
}

void BM_BagRefreshAll(benchmark::State& state) {
    const auto b = fullBag();
    for (auto _ : state) b->Refresh("");
    state.counters["cells"] = double(b->m_itemboxs().size());
}
BENCHMARK(BM_BagRefreshAll);

void BM_BagSetItemsAlone(benchmark::State& state) {
    const auto b = fullBag();
    const auto& cells = b->m_itemboxs();
    const auto records = ui::bag::m_cAllItemMap->items();
    for (auto _ : state)
        for (const auto& r : records) cells[static_cast<size_t>(r->location->btIndex)]->setitem(r);
}
BENCHMARK(BM_BagSetItemsAlone);

}  // namespace
