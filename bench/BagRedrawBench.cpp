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

std::string source(const std::string& rel) { return rt::readFileText(std::string(VOMIRA_SOURCE_DIR) + "/" + rel, 1 << 24); }

void writeLayout(const std::string& root, const std::string& name) {
    const auto layout = assetkit::LayoutWriter::write(source("assets/ui/" + name + ".json"), assetkit::LayoutWriter::Encoding::Json, false);
    std::ofstream(root + "/app/assets/ui/" + name + ".Xml", std::ios::binary)
        .write(reinterpret_cast<const char*>(layout.data()), static_cast<std::streamsize>(layout.size()));
}

// A fresh application folder with the kit's layouts "control" and "bag", the kit's item table,
// the UI layers and a software Starling on the offscreen driver; the bag full of level-75
// equipment for a level-10 player. Kept for the run.
std::shared_ptr<ui::bag> fullBag() {
    static std::shared_ptr<starling::native::Stage> native;
    static std::shared_ptr<starling::core::Starling> st;
    static std::vector<std::shared_ptr<starling::display::Sprite>> layers;
    static std::shared_ptr<ui::bag> b;
    if (b) return b;
    rt::setLogSink([](rt::LogLevel, const std::string&) {});
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    static std::string root = (std::filesystem::temp_directory_path() / "vomira_bench_bag_XXXXXX").string();
    if (!mkdtemp(root.data())) std::abort();
    rt::FileRoots::set({root + "/app", root + "/storage", root + "/documents"});
    std::filesystem::create_directories(root + "/app/assets/ui");
    for (const char* name : {"control", "bag"}) writeLayout(root, name);
    std::atexit([] { std::filesystem::remove_all(root); });

    native = std::make_shared<starling::native::Stage>(1366, 768);
    st = std::make_shared<starling::core::Starling>([] { return std::make_shared<starling::display::Sprite>(); },
                                                    native, std::nullopt, "software");
    st->stage()->setStageWidth(1366);
    st->stage()->setStageHeight(768);
    st->start();
    static const auto timer = starling::utils::StageTimer::install(*st);
    rt::MainLoop::instance().turn();
    for (int i = 0; i < 3; ++i) layers.push_back(std::make_shared<starling::display::Sprite>());
    component::K3UIManager::InitUI(layers[0], 1366, 768, layers[1], layers[2]);
    const auto bytes = assetkit::TableWriter::encode(assetkit::TableWriter::fromSource(source("assets/tables/mydb_item_base_tbl.csv")));
    starling::utils::AssetManager::getme()->addByteArray("mydb_item_base_tbl", std::make_shared<rt::ByteArray>(bytes));
    mydb_gamecfg::Init_mydb_cfg();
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
