// Reactions of the item handler beyond the containers: the quick-item refresh of a removed item
// and a successful use (the main screen's quick items, and the character panel's skill page only
// while the panel is shown with that page), and the main player's potion lists rebuilt when the
// bag's list closes.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "StructDefines/stItem.h"
#include "StructDefines/stItemLocation.h"
#include "creatures/MainPlayer.h"
#include "gamecfg/SyntheticTables.h"
#include "mydb_gamecfg.h"
#include "rt/ByteArray.h"
#include "ui/bag.h"
#include "ui/bagsystem/MsgProc_Item.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"
#include "ui/character/characterDialog.h"
#include "support/HudLayout.h"
#include "support/TempDir.h"
#include "ui/control.h"
#include "ui/warehouseDialog.h"

namespace {

using ui::character::characterDialog;

// A 17-byte item message: id, one byte at 8 (a container or an answer code), an item id at 9.
std::shared_ptr<rt::ByteArray> message(uint8_t id, uint8_t at8) {
    return std::make_shared<rt::ByteArray>(
        std::vector<uint8_t>{11, 0, 0, 0, 0, 0, 0x03, id, at8, 1, 2, 3, 4, 5, 6, 7, 8});
}

// An application folder with the main screen's layout, for the cases that reach the screen, and
// the kit's item table (the stores keep only items it knows).
struct HudFolder {
    HudFolder() {
        dir.installRoots();
        testsupport::installHudLayout(dir);
        gamecfgtest::loadSyntheticTables(dir);
        mydb_gamecfg::Init_mydb_cfg();
    }
    testsupport::TempDir dir;
};

TEST(MsgProc_Item, RemovalsAndUsesRefreshTheQuickItemsAndTheShownSkillPage) {
    const HudFolder folder;
    struct Case {
        const char* what;
        uint8_t id;
        uint8_t at8;
        bool panel, shown, page;
        int quick, pageFreshes;
    };
    const Case cases[] = {
        {"use, no panel", 0x15, 0, false, false, false, 1, 0},
        {"use, shown with its page", 0x15, 0, true, true, true, 1, 1},
        {"use, hidden", 0x15, 0, true, false, true, 1, 0},
        {"use, shown without the page", 0x15, 0, true, true, false, 1, 0},
        {"use refused", 0x15, 2, true, true, true, 0, 0},
        {"bag item removed", 0x01, 3, true, true, true, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::shared_ptr<ui::character::skillPanel> page;
        if (c.panel) {
            auto hero = characterDialog::getme();
            hero->setVisible(c.shown);
            if (c.page) page = hero->m_cSkillpanel = std::make_shared<ui::character::skillPanel>();
        }
        const int before = ui::control::getme()->m_nQuickItemFreshes;
        ui::bagsystem::MsgProc_Item::porcessMsg(0x0300 | c.id, message(c.id, c.at8));
        EXPECT_EQ(ui::control::getme()->m_nQuickItemFreshes - before, c.quick);
        if (page) {
            EXPECT_EQ(page->m_nItemFreshes, c.pageFreshes);
        }
        if (auto hero = characterDialog::instance()) hero->Close();
    }
}

// A bag list (0x0303, the bag) of items with these base ids and ids 1, 2, ...
std::shared_ptr<rt::ByteArray> bagList(int mode, const std::vector<int>& baseIds) {
    std::vector<uint8_t> m(19 + StructDefines::stItem::kSize * baseIds.size(), 0);
    auto le = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) m[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    };
    le(0, static_cast<uint32_t>(m.size() - 6));
    m[6] = 0x03;
    m[7] = 0x03;
    m[8] = static_cast<uint8_t>(mode);
    m[9] = 3;
    le(15, static_cast<uint32_t>(baseIds.size()));
    for (size_t i = 0; i < baseIds.size(); ++i) {
        const size_t at = 19 + StructDefines::stItem::kSize * i;
        le(at, static_cast<uint32_t>(i + 1));
        le(at + 8, static_cast<uint32_t>(baseIds[i]));
        m[at + 12] = 3;  // in the bag, cell i
        m[at + 14] = static_cast<uint8_t>(i);
    }
    return std::make_shared<rt::ByteArray>(std::move(m));
}

// The number (id) of each listed item.
std::vector<int> ids(const std::vector<std::shared_ptr<StructDefines::stItem>>& list) {
    std::vector<int> out;
    for (const auto& item : list) out.push_back(static_cast<int>(item->itemIdKey()));
    return out;
}

// The settings choose HP potion hp and MP potion mp; answers the main player.
std::shared_ptr<creatures::MainPlayer> choosePotions(int hp, int mp) {
    auto settings = ui::setting::MsgDef::stUserSettingsEndecoder::settinginfo();
    settings->setHPDrugid(hp);
    settings->setMPDrugid(mp);
    return Game::mainPlayer();
}

TEST(MsgProc_Item, AClosingBagListRebuildsThePotionListsChosenFirstThenWeakerInBagOrder) {
    const HudFolder folder;
    const auto player = choosePotions(11, 3);
    // Potions 3 (twice), 11 and 16, packs 12 (of 11), 4 and 17, and an item that is none.
    ui::bagsystem::MsgProc_Item::porcessMsg(0x0303, bagList(3, {3, 12, 16, 11, 4, 17, 3, 5}));
    EXPECT_EQ(ids(player->m_HPDrugs), (std::vector<int>{4, 1, 7}));
    EXPECT_EQ(ids(player->m_HPDrugs_Pack), (std::vector<int>{2, 5}));
    EXPECT_EQ(ids(player->m_MPDrugs), (std::vector<int>{7, 1}));
    EXPECT_EQ(ids(player->m_MPDrugs_Pack), (std::vector<int>{5}));

    // A list that empties the bag without closing: the old records leave the lists, the new
    // ones join as they are stored; mode 2 closes without emptying.
    ui::bagsystem::MsgProc_Item::porcessMsg(0x0303, bagList(0, {11}));
    EXPECT_EQ(ids(player->m_HPDrugs), (std::vector<int>{1}));
    EXPECT_TRUE(player->m_MPDrugs.empty());
    ui::bagsystem::MsgProc_Item::porcessMsg(0x0303, bagList(2, {3, 11}));
    EXPECT_EQ(ids(player->m_HPDrugs), (std::vector<int>{2, 1}));
    EXPECT_EQ(ids(player->m_MPDrugs), (std::vector<int>{1}));
    EXPECT_TRUE(player->m_HPDrugs_Pack.empty());
}

TEST(MsgProc_Item, PotionsJoinAndLeaveTheListsAsTheyEnterAndLeaveTheBag) {
    const HudFolder folder;
    using ui::bag;
    const auto player = choosePotions(11, 3);
    auto expect = [&](std::vector<int> hp, std::vector<int> hpPack, std::vector<int> mp, std::vector<int> mpPack) {
        EXPECT_EQ(ids(player->m_HPDrugs), hp);
        EXPECT_EQ(ids(player->m_HPDrugs_Pack), hpPack);
        EXPECT_EQ(ids(player->m_MPDrugs), mp);
        EXPECT_EQ(ids(player->m_MPDrugs_Pack), mpPack);
    };
    // A list that neither empties the bag nor closes: each new potion joins as it is stored.
    // Potions 3 and 11, chosen for MP and HP, 16 (stronger: never), 11's pack 12 and 3's pack 4.
    ui::bagsystem::MsgProc_Item::porcessMsg(0x0303, bagList(1, {3, 11, 16, 12, 4}));
    expect({2, 1}, {4, 5}, {1}, {5});
    // The same ids again update the stored records in place: nothing is listed twice.
    const auto chosen = player->m_HPDrugs.front();
    ui::bagsystem::MsgProc_Item::porcessMsg(0x0303, bagList(1, {3, 11, 16, 12, 4}));
    expect({2, 1}, {4, 5}, {1}, {5});
    EXPECT_EQ(player->m_HPDrugs.front(), chosen);
    EXPECT_EQ(bag::m_cAllItemMap->items().size(), 5u);

    // Removed from the bag: the potion leaves both sides; an id the bag lacks changes nothing.
    for (uint8_t id : {1, 9}) {
        ui::bagsystem::MsgProc_Item::porcessMsg(
            0x0301, std::make_shared<rt::ByteArray>(std::vector<uint8_t>{11, 0, 0, 0, 0, 0, 0x03, 0x01, 3, id, 0, 0,
                                                                         0, 0, 0, 0, 0}));
    }
    expect({2}, {4, 5}, {}, {5});

    // Into the warehouse and back: out of the lists, then in again (appended after the chosen one).
    StructDefines::stItemLocation inBag, inStore;
    inBag.setBtLocation(ui::item::itemboxContainerPanel::TYPE_BAG);
    inStore.setBtLocation(ui::item::itemboxContainerPanel::TYPE_STORE);
    EXPECT_EQ(bag::getstItem(chosen->getItemId()), chosen);
    const std::string pack = bag::getbasestItem(12)->getItemId();
    bag::setMouseItemToContainer(pack, inStore, inBag);
    expect({2}, {5}, {}, {5});
    EXPECT_TRUE(ui::warehouseDialog::getstItem(pack));
    bag::setMouseItemToContainer(pack, inBag, inStore);
    expect({2}, {4, 5}, {}, {5});
    EXPECT_FALSE(ui::warehouseDialog::getstItem(pack));

    // Leaving the role empties the bag.
    player->ClearnData();
    EXPECT_TRUE(bag::m_cAllItemMap->items().empty());
}

}  // namespace

namespace {

TEST(MsgProc_Item, APotionChoiceAtTheTopOfTheIntRangeListsTheWeakerOnes) {
    const HudFolder folder;
    // The settings come from the server: the chosen id + 1 (its pack) is past the int range.
    const auto player = choosePotions(INT32_MAX, 3);
    ui::bagsystem::MsgProc_Item::porcessMsg(0x0303, bagList(3, {3, 11, 4}));
    EXPECT_EQ(ids(player->m_HPDrugs), (std::vector<int>{1, 2}));
    EXPECT_EQ(ids(player->m_MPDrugs), (std::vector<int>{1}));
}

}  // namespace
