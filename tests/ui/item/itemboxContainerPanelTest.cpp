// A container's items by id text: kept in arrival order, replaced in place by an item of the
// same id, found and removed by the text, and no item for a text that no id gives.
#include "ui/item/itemboxContainerPanel.h"

#include <gtest/gtest.h>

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

}  // namespace
