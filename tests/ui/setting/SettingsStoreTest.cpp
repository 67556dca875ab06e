// The settings store read from the server's messages: the options a sender's count does not
// cover read as 0, whatever the store held, and the layout's sizes stay; the pick-up setters
// mark a change only when the value changes.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "rt/ByteArray.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"

namespace {

using ui::setting::MsgDef::stUserSettingsEndecoder;

// A received options message: head with the given size, boNewHuman 0, the count, then the bytes.
std::shared_ptr<rt::ByteArray> received(int32_t count, const std::vector<uint8_t>& options,
                                        uint32_t headSize = 60) {
    std::vector<uint8_t> m = {0, 0, 0, 0, 0, 0, 0x02, 0xAA, 0};
    for (int i = 0; i < 4; ++i) m[static_cast<size_t>(i)] = static_cast<uint8_t>(headSize >> (8 * i));
    for (int i = 0; i < 4; ++i) m.push_back(static_cast<uint8_t>(static_cast<uint32_t>(count) >> (8 * i)));
    m.insert(m.end(), options.begin(), options.end());
    auto b = std::make_shared<rt::ByteArray>(m);
    b->setPosition(0);
    return b;
}

TEST(SettingsStore, OptionsBeyondTheSendersCountOrBytesReadAsZeroInAFilledStore) {
    struct Case {
        int32_t count;
        size_t bytes;        // option bytes the message carries
        size_t zeroFrom;     // the first option offset that must read 0
    };
    for (const Case c : {Case{40, 53, 53}, Case{53, 53, 66}, Case{60, 60, 66}, Case{-5, 53, 13},
                         Case{53, 20, 33}}) {
        SCOPED_TRACE(c.count);
        stUserSettingsEndecoder store;
        store.read(received(53, std::vector<uint8_t>(53, 1)));  // every option set
        store.read(received(c.count, std::vector<uint8_t>(c.bytes, 1), 999));
        const auto bytes = store.data();
        for (size_t at = 13; at < 66; ++at) {
            EXPECT_EQ(bytes->getInt(static_cast<int64_t>(at)), at < c.zeroFrom ? 1 : 0) << at;
        }
        EXPECT_EQ(store.GetValue("_size").toInt(), 60);
        EXPECT_EQ(store.GetValue("nSize").toInt(), 53);
        EXPECT_EQ(store.size(), 66);
    }
}

TEST(SettingsStore, AStoreWithoutDataHoldsTheCountOnlyAndThePickUpSettersMarkChanges) {
    stUserSettingsEndecoder store;
    EXPECT_EQ(store.GetValue("nSize").toInt(), 53);
    EXPECT_EQ(store.GetValue("_size").toInt(), 60);
    EXPECT_EQ(store.cmd(), 0x02AA);
    EXPECT_FALSE(store.boNoTrade());

    store.pickitemchange = false;
    store.setNPickItemLvl(0);  // the value it has
    EXPECT_FALSE(store.pickitemchange);
    store.setBoPickItemLv(true);
    EXPECT_TRUE(store.pickitemchange);
    store.pickitemchange = false;
    store.setNPickItemLvl(4);
    EXPECT_TRUE(store.pickitemchange);
    EXPECT_EQ(store.nPickItemLvl(), 4);
}

}  // namespace
