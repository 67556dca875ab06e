// The item stores against the test server's item service, on the own character in the sample
// town: the worn items and the bag arrive on entry, an item used on arrival is used once and the
// answers remove it, confirmed moves land in their stores, count changes and error codes arrive,
// a bag list past the capacity stops one record past it, and the stores outlive their
// dialogs, none of which a message creates.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "StructDefines/stItemLocation.h"
#include "devserver/ItemService.h"
#include "devserver/WorldService.h"
#include "starling/utils/BaseFunctions.h"
#include "support/ItemTexts.h"
#include "support/creatures/OwnCharacterSession.h"
#include "support/game/ShownNotices.h"
#include "ui/bag.h"
#include "ui/bagsystem/MsgDef/stCretProcessingItemEndecoder.h"
#include "ui/character/characterDialog.h"
#include "ui/warehouseDialog.h"

namespace {

using ui::bag;
using ui::warehouseDialog;
using ui::character::characterDialog;

// The key of an item whose id's low word is n (below 65536).
std::string key(uint32_t n) { return std::to_string(n & 255) + "_" + std::to_string(n >> 8) + "_0_0_0_0_0_0"; }

class ItemsEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    void SetUp() override {
        OwnCharacterSession::SetUp();
        std::string scenario =
            "carry worn id=101 base=31 index=0\n"
            "carry worn id=102 base=30 index=2\n"
            "carry worn id=103 base=32 index=6\n"
            "carry bag id=201 base=40 index=0 count=4\n"
            "carry bag id=202 base=40 index=1\n"
            "carry bag id=203 base=33 index=2\n"
            "carry bag id=204 base=86 index=3\n"
            "carry store id=301 base=40 index=0 held=0\n"
            "carry store id=302 base=40 index=1\n";
        // Potions and goods up to twelve bag items.
        const int more[] = {3, 3, 11, 16, 4, 17, 41, 42};
        for (int i = 0; i < 8; ++i) {
            scenario += "carry bag id=" + std::to_string(205 + i) + " base=" + std::to_string(more[i]) +
                        " index=" + std::to_string(4 + i) + "\n";
        }
        enterWorld(devserver::parseWorldScenario(scenario), false);
        testsupport::installItemTexts("", false);
        items = worldService->items();
        ASSERT_TRUE(items);
    }

    // Sends the move of the item with the id's low word n, as the item panels do.
    void move(uint32_t n, int from, int fromIndex, int to, int toIndex) {
        auto m = std::make_shared<ui::bagsystem::MsgDef::stCretProcessingItemEndecoder>();
        m->setI64ItemId(starling::utils::BaseFunctions::IntToInt64(n));
        StructDefines::stItemLocation src, dest;
        src.setBtLocation(from);
        src.setBtIndex(fromIndex);
        dest.setBtLocation(to);
        dest.setBtIndex(toIndex);
        m->setSrcLocation(src);
        m->setDestLocation(dest);
        m->send();
        m->Clear();
    }
    std::vector<std::string> itemRecords(const std::string& kind) const {
        std::vector<std::string> out;
        for (const auto& r : items->records())
            if (r.rfind(kind + " ", 0) == 0) out.push_back(r);
        return out;
    }
    static bool unique(const std::vector<std::shared_ptr<StructDefines::stItem>>& list) {
        std::set<StructDefines::stItem*> seen;
        for (const auto& i : list)
            if (!seen.insert(i.get()).second) return false;
        return true;
    }

    devserver::ItemService* items = nullptr;
};

TEST_F(ItemsEndToEnd, TheStoresFollowTheServer) {
    ASSERT_TRUE(run([&] {
        return characterDialog::m_cEquipArr->size() == 3 && bag::m_cAllItemMap->size() == 11 &&
               itemRecords("use").size() == 1;
    }, 600));
    // Item 86 was used at once, once, and the answers took it out of the bag.
    settle(30);
    EXPECT_EQ(itemRecords("use"), (std::vector<std::string>{"use id=204"}));
    EXPECT_FALSE(bag::getstItem(key(204)));
    const auto& player = *mp();
    for (const auto* list : {&player.m_HPDrugs, &player.m_MPDrugs, &player.m_HPDrugs_Pack, &player.m_MPDrugs_Pack}) {
        EXPECT_TRUE(unique(*list)) << "each key is listed once";
    }
    EXPECT_EQ(warehouseDialog::m_cWareItemMap->size(), 2u);

    // Bag to worn, worn to bag, bag to warehouse; the server checks the request's bytes.
    move(203, 3, 2, 1, 1);
    ASSERT_TRUE(run([&] { return characterDialog::getstItem(key(203)) != nullptr; }, 300));
    EXPECT_FALSE(bag::getstItem(key(203)));
    EXPECT_EQ(characterDialog::getIndexstItem(1), characterDialog::getstItem(key(203)));
    bool checked = false;
    for (const auto& m : game.received()) {
        if (m.id != devserver::kItemMoveId) continue;
        const auto r = devserver::readMoveRequest(m.message);
        ASSERT_TRUE(r);
        EXPECT_EQ(m.body().size(), 22u);
        EXPECT_EQ(devserver::readLE32(m.body(), 0), 0u) << "no code in a request";
        EXPECT_EQ(r->idLow, 203u);
        EXPECT_EQ(r->idHigh, 0u);
        EXPECT_EQ(r->from.where, 3);
        EXPECT_EQ(r->from.index, 2);
        EXPECT_EQ(r->to.where, 1);
        EXPECT_EQ(r->to.index, 1);
        checked = true;
        break;
    }
    EXPECT_TRUE(checked);
    move(103, 1, 6, 3, 20);
    ASSERT_TRUE(run([&] { return bag::getstItem(key(103)) != nullptr; }, 300));
    EXPECT_FALSE(characterDialog::getstItem(key(103)));
    EXPECT_EQ(bag::getstItem(key(103))->location->btIndex, 20);
    move(202, 3, 1, 2, 5);
    ASSERT_TRUE(run([&] { return warehouseDialog::getstItem(key(202)) != nullptr; }, 300));
    EXPECT_FALSE(bag::getstItem(key(202)));
    EXPECT_EQ(itemRecords("move").size(), 3u);

    // A count change in place.
    const auto goods = bag::getstItem(key(201));
    ASSERT_TRUE(goods);
    items->push(devserver::makeItemCount(3, 201, 9));
    ASSERT_TRUE(run([&] { return goods->count() == 9; }, 300));
    EXPECT_EQ(bag::getstItem(key(201)), goods);

    // A warehouse item the server no longer holds: the answer −1 takes it out of the warehouse.
    move(301, 2, 0, 3, 21);
    ASSERT_TRUE(run([&] { return warehouseDialog::getstItem(key(301)) == nullptr; }, 300));
    EXPECT_FALSE(bag::getstItem(key(301)));

    // A refused move shows the code's text and changes nothing.
    const size_t notices = testsupport::shownNotices().size();
    move(201, 3, 0, 1, 0);  // the helmet's slot
    ASSERT_TRUE(run([&] { return testsupport::shownNotices().size() > notices; }, 300));
    EXPECT_EQ(testsupport::lastShownNotice(), "物品不能移动到该位置");
    EXPECT_EQ(bag::getstItem(key(201)), goods);

    // No message created a dialog.
    EXPECT_FALSE(bag::instance());
    EXPECT_FALSE(warehouseDialog::instance());
    EXPECT_FALSE(characterDialog::instance());

    // A bag list of 100 items at the capacity 90: records past 91 are refused.
    std::vector<devserver::HeldItem> hundred;
    for (uint32_t i = 0; i < 100; ++i) hundred.push_back({400 + i, 40, devserver::kBagContainer, static_cast<uint8_t>(i), 1, true});
    ASSERT_EQ(bag::COUNT_MAX, 90);
    items->push(devserver::makeItemList(devserver::kBagContainer, hundred));
    ASSERT_TRUE(run([&] { return bag::m_cAllItemMap->size() == 91; }, 300));

    // The worn and warehouse stores outlive their dialogs.
    characterDialog::getme()->Close();
    warehouseDialog::getme()->Close();
    bag::getme()->Close();
    EXPECT_EQ(characterDialog::m_cEquipArr->size(), 3u);
    EXPECT_EQ(warehouseDialog::m_cWareItemMap->size(), 2u);
    EXPECT_EQ(bag::m_cAllItemMap->size(), 91u);
}

}  // namespace
