// A bag list as the server sends it on entering the game: one 0x0303 of 200 equipment items with
// six extra properties each, decoded by the item handler and filed into the bag's store (a copy
// of each record), against decoding the same message alone. Goal: within 3 times the decoding.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "mydb_gamecfg.h"
#include "rt/ByteArray.h"
#include "rt/Charset.h"
#include "rt/Log.h"
#include "starling/utils/AssetManager.h"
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
        const std::string table = "id,name,type,quality\r\n5,屠龙刀,2,4\r\n";
        starling::utils::AssetManager::getme()->addByteArray(
            "mydb_item_base_tbl", std::make_shared<rt::ByteArray>(rt::encodeText(table, "gb2312")));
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
