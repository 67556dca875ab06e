// An offer echo applied to the trade window.
//
// The partner's 0x0404 (gold, money and an item record) handed to a trade window built from the
// kit's layout: decoded, the item put into the first other-side cell and the two labels set
// (BM_TradeOfferApplied; the cell is emptied again outside the timing), against decoding the
// same message alone (BM_TradeOfferDecodeAlone). Goal: within 3 times. Runs on SDL's offscreen
// driver with a software Starling.
//
// Sanitizer test build, shared machine (Release still to be measured):
//   BM_TradeOfferApplied   35 µs   BM_TradeOfferDecodeAlone   11 µs   (3.3 x)
// The cell's drawing of the item (frame, icon, marks) is most of the difference.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "CreatureManager.h"
#include "Game.h"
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
#include "starling/utils/StageTimer.h"
#include "ui/business/MsgDef/TradeItemAddedEnDecoder.h"
#include "ui/business/businessDialog.h"
#include "ui/control.h"
#include "ui/item/itembox.h"

namespace {

std::string source(const std::string& rel) { return rt::readFileText(std::string(VOMIRA_SOURCE_DIR) + "/" + rel, 1 << 24); }

void writeLayout(const std::string& root, const std::string& name) {
    const auto layout = assetkit::LayoutWriter::write(source("assets/ui/" + name + ".json"), assetkit::LayoutWriter::Encoding::Json, false);
    std::ofstream(root + "/app/assets/ui/" + name + ".Xml", std::ios::binary)
        .write(reinterpret_cast<const char*>(layout.data()), static_cast<std::streamsize>(layout.size()));
}

void put32(std::vector<uint8_t>& m, size_t at, uint32_t v) {
    for (size_t i = 0; i < 4; ++i) m[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// The partner's offer: gold 300, money 7 and an item of base 12.
std::shared_ptr<rt::ByteArray> partnerOffer() {
    std::vector<uint8_t> m(660, 0);
    put32(m, 0, 660 - 6);
    m[6] = 0x04;
    m[7] = 0x04;
    put32(m, 8, 7);
    put32(m, 12, 300);
    put32(m, 16, 7);
    put32(m, 20, 90);   // the item's id
    put32(m, 28, 12);   // its base
    m[32] = 3;          // in the bag
    put32(m, 56, 1);    // its count
    put32(m, 656, 1);
    return std::make_shared<rt::ByteArray>(m);
}

// A fresh application folder with the kit's layouts "control" and "business", the item table,
// the UI layers and a software Starling on the offscreen driver; a trade window laid out with
// the partner in sight. Kept for the run.
std::shared_ptr<ui::business::businessDialog> tradeWindow() {
    static std::shared_ptr<starling::native::Stage> native;
    static std::shared_ptr<starling::core::Starling> st;
    static std::vector<std::shared_ptr<starling::display::Sprite>> layers;
    static std::shared_ptr<ui::business::businessDialog> w;
    if (w) return w;
    rt::setLogSink([](rt::LogLevel, const std::string&) {});
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    static std::string root = (std::filesystem::temp_directory_path() / "vomira_bench_trade_XXXXXX").string();
    if (!mkdtemp(root.data())) std::abort();
    rt::FileRoots::set({root + "/app", root + "/storage", root + "/documents"});
    std::filesystem::create_directories(root + "/app/assets/ui");
    for (const char* name : {"control", "business"}) writeLayout(root, name);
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
    Game::mainPlayer()->set_szTmpID("100");
    CreatureManager::Add(std::make_shared<creatures::BaseCreature>(7, "商人"));
    ui::control::getme();
    w = ui::business::businessDialog::getme();
    return w;
}

void BM_TradeOfferApplied(benchmark::State& state) {
    const auto w = tradeWindow();
    const auto offer = partnerOffer();
    for (auto _ : state) {
        offer->setPosition(0);
        w->processAddItem(offer);
        state.PauseTiming();
        w->DelOtherItem(w->m_cOherItem[0]->m_cItem()->getItemId());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TradeOfferApplied);

void BM_TradeOfferDecodeAlone(benchmark::State& state) {
    tradeWindow();
    const auto offer = partnerOffer();
    for (auto _ : state) {
        offer->setPosition(0);
        ui::business::MsgDef::TradeItemAddedEnDecoder m(offer);
        benchmark::DoNotOptimize(m.GetUint("dwGold"));
        m.Clear();
    }
}
BENCHMARK(BM_TradeOfferDecodeAlone);

}  // namespace
