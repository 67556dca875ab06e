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

#include <memory>
#include <string>
#include <vector>

#include "CreatureManager.h"
#include "KitWindowStage.h"
#include "Game.h"
#include "creatures/MainPlayer.h"
#include "rt/ByteArray.h"
#include "ui/business/MsgDef/TradeItemAddedEnDecoder.h"
#include "ui/business/businessDialog.h"
#include "ui/control.h"
#include "ui/item/itembox.h"

namespace {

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

// A trade window laid out from the kit's layout with the partner in sight. Kept for the run.
std::shared_ptr<ui::business::businessDialog> tradeWindow() {
    static std::shared_ptr<ui::business::businessDialog> w;
    if (w) return w;
    benchsupport::kitWindowStage({"control", "business"});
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
