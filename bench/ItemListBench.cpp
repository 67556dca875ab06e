// A bag list as the server sends it on entering the game: one 0x0303 of 200 equipment items with
// six extra properties each, decoded by the item handler and filed into the bag's store (a copy
// of each record), against decoding the same message alone. Goal: within 3 times the decoding.
//
// The same list filed while new equipment is offered to the better-equipment prompt (the main
// player below the level limit: every item scored against the candidate and the worn item of its
// slot), against filing it with the offers off (the player at the limit). Goal: within 1.5 times.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "creatures/MainPlayer.h"
#include "creatures/enumCreature.h"
#include "mydb_gamecfg.h"
#include "rt/ByteArray.h"
#include "rt/Charset.h"
#include "rt/Log.h"
#include "starling/utils/AssetManager.h"
#include "ui/StrongEqManager.h"
#include "ui/bag.h"
#include "ui/bagsystem/MsgDef/BagItemListDecoder.h"
#include "ui/bagsystem/MsgProc_Item.h"

namespace {

constexpr int kItems = 200;
constexpr int kEquipBase = 5;

void le(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

// The item table with one equipment row (type 2), then the list message.
const std::shared_ptr<rt::ByteArray>& bagList() {
    static const std::shared_ptr<rt::ByteArray> list = [] {
        rt::setLogSink([](rt::LogLevel, const std::string&) {});
        // A ring (the pair of slots) with attack and defence ranges.
        const std::string table = "id,name,type,quality,subtype,effectid1\r\n5,断岳刀,2,4,6,100\r\n";
        const std::string effects = "effectid,maxhp,maxdc,mindc,maxac,minac\r\n100,30,10,4,6,2\r\n";
        auto assets = starling::utils::AssetManager::getme();
        assets->addByteArray("mydb_item_base_tbl", std::make_shared<rt::ByteArray>(rt::encodeText(table, "gb2312")));
        assets->addByteArray("mydb_effect_base_tbl", std::make_shared<rt::ByteArray>(rt::encodeText(effects, "gb2312")));
        mydb_gamecfg::Init_mydb_cfg();

        std::vector<uint8_t> m(19 + 636 * kItems, 0);
        le(m, 0, static_cast<uint32_t>(m.size() - 6));
        m[6] = 0x03;
        m[7] = 0x03;
        m[8] = 3;  // btType: a whole list
        m[9] = 3;  // the bag
        le(m, 15, kItems);
        for (int i = 0; i < kItems; ++i) {
            const size_t at = 19 + 636 * static_cast<size_t>(i);
            le(m, at, static_cast<uint32_t>(i + 1));  // the id's low half
            le(m, at + 8, kEquipBase);
            m[at + 12] = 3;
            m[at + 14] = static_cast<uint8_t>(i);
            le(m, at + 36, 1);
            m[at + 395] = 6;
            for (size_t p = 0; p < 6; ++p) {
                m[at + 396 + 6 * p] = static_cast<uint8_t>(p + 1);      // origin
                m[at + 397 + 6 * p] = static_cast<uint8_t>(13 + p);     // property type
                le(m, at + 398 + 6 * p, static_cast<uint32_t>(10 + p));  // value
            }
        }
        return std::make_shared<rt::ByteArray>(std::move(m));
    }();
    return list;
}

void BM_BagListDecodeIntoBag(benchmark::State& state) {
    const auto& list = bagList();
    for (auto _ : state) {
        list->setPosition(0);
        ui::bagsystem::MsgProc_Item::onItemList(list);
        benchmark::DoNotOptimize(ui::bag::m_cAllItemMap->items().data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * list->length()));
}
BENCHMARK(BM_BagListDecodeIntoBag);

// Files the list into the bag with the main player at a level.
void fileAtLevel(benchmark::State& state, int level) {
    const auto& list = bagList();
    const auto& player = Game::mainPlayer();
    player->m_nJob = creatures::enumCreature::JOB_WARRIOR;
    player->set_m_nLevel(level);
    for (auto _ : state) {
        list->setPosition(0);
        ui::bagsystem::MsgProc_Item::onItemList(list);
        benchmark::DoNotOptimize(ui::StrongEqManager::Instance()->Cur_bestLst.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void BM_BagListFiledWithOffers(benchmark::State& state) { fileAtLevel(state, 10); }
BENCHMARK(BM_BagListFiledWithOffers);

void BM_BagListFiledOffersOff(benchmark::State& state) { fileAtLevel(state, 70); }
BENCHMARK(BM_BagListFiledOffersOff);

void BM_BagListDecodeOnly(benchmark::State& state) {
    const auto& list = bagList();
    for (auto _ : state) {
        list->setPosition(0);
        ui::bagsystem::MsgDef::BagItemListDecoder m(list);
        benchmark::DoNotOptimize(m.items.data());
        m.Clear();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * list->length()));
}
BENCHMARK(BM_BagListDecodeOnly);

}  // namespace
