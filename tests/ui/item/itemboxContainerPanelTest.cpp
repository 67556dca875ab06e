// A container's items by id text: kept in arrival order, replaced in place by an item of the
// same id, found and removed by the text, and no item for a text that no id gives.
#include "ui/item/itemboxContainerPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "StructDefines/stItem.h"
#include "rt/ByteArray.h"

namespace {

using StructDefines::stItem;
using ui::item::itemboxContainerPanel;

std::shared_ptr<stItem> itemWithId(std::vector<uint8_t> id, int count) {
    auto item = std::make_shared<stItem>();
    item->setI64ItemID(std::make_shared<rt::ByteArray>(std::move(id)));
    item->setCount(count);
    return item;
}

TEST(itemboxContainerPanel, ItemsAreKeptFoundAndRemovedByTheirIdText) {
    itemboxContainerPanel c(itemboxContainerPanel::TYPE_BAG);
    c.setItem(itemWithId({1, 0, 0, 0, 0, 0, 0, 0}, 1));
    c.setItem(itemWithId({255, 10, 0, 0, 0, 0, 0, 200}, 2));
    c.setItem(itemWithId({3}, 3));  // a short id: its missing bytes are 0
    c.setItem(itemWithId({1, 0, 0, 0, 0, 0, 0, 0}, 4));  // the first one's id: replaced in place
    ASSERT_EQ(c.items().size(), 3u);
    EXPECT_EQ(c.items()[0]->count(), 4);

    ASSERT_TRUE(c.getItem("255_10_0_0_0_0_0_200"));
    EXPECT_EQ(c.getItem("255_10_0_0_0_0_0_200")->count(), 2);
    ASSERT_TRUE(c.getItem("3_0_0_0_0_0_0_0"));
    EXPECT_EQ(c.getItem("3_0_0_0_0_0_0_0")->count(), 3);
    // Texts no id gives, however close to one.
    for (const std::string id : {"", "1", "1_0_0_0_0_0_0", "1_0_0_0_0_0_0_0_", "01_0_0_0_0_0_0_0",
                                 "1_0_0_0_0_0_0_00", "256_10_0_0_0_0_0_200", "+1_0_0_0_0_0_0_0",
                                 "1__0_0_0_0_0_0", "1_0_0_0_0_0_0_0 ", "1000_0_0_0_0_0_0_0"}) {
        EXPECT_FALSE(c.getItem(id)) << id;
        EXPECT_FALSE(c.removeItem(id)) << id;
    }
    EXPECT_EQ(c.items().size(), 3u);

    const auto removed = c.removeItem("1_0_0_0_0_0_0_0");
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->count(), 4);
    ASSERT_EQ(c.items().size(), 2u);
    EXPECT_EQ(c.getItem("3_0_0_0_0_0_0_0"), c.items()[1]);
    c.clearItems();
    EXPECT_TRUE(c.items().empty());
    EXPECT_FALSE(c.getItem("3_0_0_0_0_0_0_0"));
}

// Many items, whose ids crowd the index, removed in a scattered order and added again: each
// remaining item is still found by its text in its place, a removed one is not, and an item
// added again goes to the end.
TEST(itemboxContainerPanel, AFullBagKeepsEveryPlaceThroughScatteredRemovals) {
    itemboxContainerPanel c(itemboxContainerPanel::TYPE_BAG);
    auto text = [](int i) {
        // Ids that differ in one byte only, and ids that differ in the high bytes only.
        return i % 2 ? std::to_string(i % 256) + "_0_0_0_0_0_0_" + std::to_string(i / 256)
                     : "0_0_0_0_0_0_" + std::to_string(i % 256) + "_" + std::to_string(i / 256);
    };
    auto id = [](int i) {
        return i % 2 ? std::vector<uint8_t>{static_cast<uint8_t>(i % 256), 0, 0, 0, 0, 0, 0,
                                            static_cast<uint8_t>(i / 256)}
                     : std::vector<uint8_t>{0, 0, 0, 0, 0, 0, static_cast<uint8_t>(i % 256),
                                            static_cast<uint8_t>(i / 256)};
    };
    for (int round = 0; round < 2; ++round) {
        std::vector<int> want;  // the items' numbers in the container's order
        for (int i = 0; i < 300; ++i) {
            c.setItem(itemWithId(id(i), i));
            want.push_back(i);
        }
        for (int k = 0; k < 200; ++k) {
            const int i = (k * 137 + round * 11) % 300;
            const auto at = std::find(want.begin(), want.end(), i);
            EXPECT_EQ(static_cast<bool>(c.removeItem(text(i))), at != want.end()) << i;
            if (at != want.end()) want.erase(at);
        }
        c.setItem(itemWithId(id(0), 1000));  // taken out above, or replaced in its place
        if (std::find(want.begin(), want.end(), 0) == want.end()) want.push_back(0);
        ASSERT_EQ(c.items().size(), want.size());
        for (size_t p = 0; p < want.size(); ++p) {
            const int i = want[p];
            ASSERT_EQ(c.getItem(text(i)), c.items()[p]) << i;
            EXPECT_EQ(c.items()[p]->count(), i == 0 ? 1000 : i);
        }
        for (int i = 0; i < 300; ++i) {
            if (std::find(want.begin(), want.end(), i) == want.end()) {
                EXPECT_FALSE(c.getItem(text(i))) << i;
            }
        }
        c.clearItems();
        EXPECT_FALSE(c.getItem(text(1)));
    }
}

}  // namespace
