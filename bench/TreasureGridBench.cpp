// The treasure lottery's storage grid: showmytreasure of 200 stored items with both pools warm
// (BM_TreasureShowGrid: the 200 item cells and 20 empty panels taken off the grid into their
// pools, taken back, blanked, given their item, position, background and marks) against setting
// the same 200 item cells and 20 panels plainly on a sprite, the cells kept from one fill to the
// next (BM_PlainGrid). The goal is a ratio within 1.5, and no cell made in steady state (the
// counters cells_made and panels_made per fill stay 0). The window is built from the kit's
// layout "treasuredialog"; no display, its atlas is never loaded.
//
// Release, medians of five, one run: 484-493 us against 334-336 us (1.44-1.47x), no cell or
// panel made in steady state. Adding a cell to the grid sets the sheet's atlas on the cell's
// components (the toolkit's rebuild of their textures), which the plain sprite is spared: about
// a sixth of the fill.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "TreasureKit.h"
#include "component/K3Panel.h"
#include "component/K3Tab.h"
#include "mydb_gamecfg.h"
#include "rt/ByteArray.h"
#include "rt/Trail.h"
#include "starling/display/Sprite.h"
#include "starling/utils/AssetManager.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/treasure/treasureData.h"
#include "ui/treasure/treasuredialog.h"

namespace {

using ui::treasure::treasureData;
using ui::treasure::treasuredialog;

constexpr int kStored = 200;

// The kit's layout "treasuredialog" in a fresh application folder, the UI layers, an item table
// of the prizes and a storage of 200 wins.
struct TreasureFolder {
    TreasureFolder() : kit("treasuredialog") {
        auto& cache = *treasureData::getme();
        for (int i = 0; i < kStored; ++i) cache.mytreasure.push_back(std::to_string(7401 + i % 10) + "=" + std::to_string(1 + i % 5));
    }
    ~TreasureFolder() {
        if (auto d = treasuredialog::instance()) d->Close();
        if (auto t = treasureData::_self) t->disposedata();
    }
    TreasureKit kit;
};

void BM_TreasureShowGrid(benchmark::State& state) {
    TreasureFolder folder;
    auto d = treasuredialog::getme();
    d->getTab(treasuredialog::kTab)->setSelectIndex(1);
    d->showmytreasure();
    d->showmytreasure();  // both pools warm
    rt::trail::Sink made(treasuredialog::kGridTrail);
    for (auto _ : state) {
        d->showmytreasure();
        benchmark::DoNotOptimize(d->itempool.size());
    }
    state.counters["cells_made"] =
        benchmark::Counter(static_cast<double>(made.count(treasuredialog::kCellMade)), benchmark::Counter::kAvgIterations);
    state.counters["panels_made"] =
        benchmark::Counter(static_cast<double>(made.count(treasuredialog::kPanelMade)), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TreasureShowGrid)->Unit(benchmark::kMicrosecond);

void BM_PlainGrid(benchmark::State& state) {
    TreasureFolder folder;
    const auto& stored = treasureData::getme()->getLst();
    const int total = treasuredialog::gridCells(kStored);
    std::vector<std::shared_ptr<ui::item::itembox>> cells;
    std::vector<std::shared_ptr<component::K3Panel>> panels;
    for (int i = 0; i < kStored; ++i)
        cells.push_back(std::make_shared<ui::item::itembox>(ui::item::itemboxContainerPanel::TYPE_RAPE));
    for (int j = kStored; j < total; ++j) panels.push_back(std::make_shared<component::K3Panel>());
    auto sheet = std::make_shared<starling::display::Sprite>();
    for (auto _ : state) {
        sheet->removeChildren(0, -1, false);
        for (int i = 0; i < kStored; ++i) {
            const std::string& entry = stored[static_cast<size_t>(i)];
            const size_t eq = entry.find('=');
            auto& cell = *cells[static_cast<size_t>(i)];
            cell.ClearImage();
            cell.setItemIdandCount(std::stoi(entry.substr(0, eq)), std::stoi(entry.substr(eq + 1)));
            cell.setBgImage("treasure__tex_h", "1");
            cell.setPosition((i % 11) * 93, (i / 11) * 93);
            sheet->addChild(cells[static_cast<size_t>(i)]);
        }
        for (int j = kStored; j < total; ++j) {
            auto& panel = *panels[static_cast<size_t>(j - kStored)];
            panel.setBgImage("treasure__tex_h", "1");
            panel.setSize(91, 91);
            panel.setPosition((j % 11) * 93, (j / 11) * 93);
            sheet->addChild(panels[static_cast<size_t>(j - kStored)]);
        }
        benchmark::DoNotOptimize(sheet->numChildren());
    }
    sheet->removeChildren(0, -1, false);
    for (const auto& c : cells) c->dispose();
    for (const auto& p : panels) p->dispose();
}
BENCHMARK(BM_PlainGrid)->Unit(benchmark::kMicrosecond);

}  // namespace
