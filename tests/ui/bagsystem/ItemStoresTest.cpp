// The three item stores (bag, warehouse, worn equipment) and the item family's handler that fills
// them: copies kept, updates in place, the full test and its notice, the better-equipment offer,
// the items used on arrival, confirmed moves per pair of containers, and that no message creates
// a dialog. Items are records of the kit's item table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "StructDefines/stItem.h"
#include "StructDefines/stItemLocation.h"
#include "creatures/MainPlayer.h"
#include "network/Struct.h"
#include "rt/ByteArray.h"
#include "rt/Error.h"
#include "rt/FrameDriver.h"
#include "support/ItemTexts.h"
#include "support/TempDir.h"
#include "support/game/ShownNotices.h"
#include "ui/StrongEqManager.h"
#include "ui/bag.h"
#include "ui/bagsystem/MsgProc_Item.h"
#include "ui/character/characterDialog.h"
#include "support/HudLayout.h"
#include "ui/active/YunMerchantDialog.h"
#include "ui/control.h"
#include "ui/warehouseDialog.h"

namespace {

using StructDefines::stItem;
using ui::bag;
using ui::warehouseDialog;
using ui::character::characterDialog;
using Box = ui::item::itemboxContainerPanel;

constexpr int kEquip = Box::TYPE_EQUIP, kStore = Box::TYPE_STORE, kBag = Box::TYPE_BAG;

void le(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

// The 636 bytes of item number n (its id's low word) of base id base at a place.
std::vector<uint8_t> itemBytes(uint32_t n, int base, int where, int index, int count = 1, int streng = 0) {
    std::vector<uint8_t> b(stItem::kSize, 0);
    le(b, 0, n);
    le(b, 8, static_cast<uint32_t>(base));
    b[12] = static_cast<uint8_t>(where);
    b[14] = static_cast<uint8_t>(index);
    le(b, 36, static_cast<uint32_t>(count));
    b[102] = static_cast<uint8_t>(streng);
    return b;
}

std::shared_ptr<stItem> item(uint32_t n, int base, int where, int index, int count = 1, int streng = 0) {
    return std::make_shared<stItem>(std::make_shared<rt::ByteArray>(itemBytes(n, base, where, index, count, streng)));
}

std::string key(uint32_t n) { return "" + std::to_string(n & 255) + "_" + std::to_string((n >> 8) & 255) + "_0_0_0_0_0_0"; }

// A message of the item family with the body after its head.
std::shared_ptr<rt::ByteArray> message(int id, std::vector<uint8_t> body) {
    std::vector<uint8_t> m(8, 0);
    m.insert(m.end(), body.begin(), body.end());
    le(m, 0, static_cast<uint32_t>(m.size() - 6));
    m[6] = 0x03;
    m[7] = static_cast<uint8_t>(id & 255);
    return std::make_shared<rt::ByteArray>(std::move(m));
}

void handle(int id, std::vector<uint8_t> body) { ui::bagsystem::MsgProc_Item::porcessMsg(id, message(id, std::move(body))); }

std::vector<uint8_t> idBytes(uint32_t n) {
    std::vector<uint8_t> b(8, 0);
    le(b, 0, n);
    return b;
}

// 0x0303: a list of (number, base id) for a container.
void list(int mode, int where, const std::vector<std::pair<uint32_t, int>>& items, int sortCD = 0) {
    std::vector<uint8_t> body(11, 0);
    body[0] = static_cast<uint8_t>(mode);
    body[1] = static_cast<uint8_t>(where);
    le(body, 3, static_cast<uint32_t>(sortCD));
    le(body, 7, static_cast<uint32_t>(items.size()));
    int index = 0;
    for (const auto& [n, base] : items) {
        const auto b = itemBytes(n, base, where, index++);
        body.insert(body.end(), b.begin(), b.end());
    }
    handle(0x0303, body);
}

// 0x0307: a move answer.
void moveAnswer(int code, uint32_t n, int from, int to, int toIndex = 0) {
    std::vector<uint8_t> body(22, 0);
    le(body, 0, static_cast<uint32_t>(code));
    le(body, 8, n);
    body[16] = static_cast<uint8_t>(from);
    body[19] = static_cast<uint8_t>(to);
    body[21] = static_cast<uint8_t>(toIndex);
    handle(0x0307, body);
}

class ItemStores : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::installItemFolder(dir_);
        network::Struct::m_cSendFun = [this](network::Struct& m) {
            sent_.push_back(m.cmd());
            sentBytes_.push_back(m.data());
            return false;
        };
        Game::mainPlayer()->set_m_nLevel(10);
    }
    void TearDown() override { network::Struct::m_cSendFun = nullptr; }

    static void installTexts(const std::string& extra) { testsupport::installItemTexts(extra); }
    static const std::vector<std::string>& notices() { return testsupport::shownNotices(); }
    int sentOf(int id) const { return static_cast<int>(std::count(sent_.begin(), sent_.end(), id)); }

    rt::FrameDriver driver_;
    testsupport::TempDir dir_;
    std::vector<int> sent_;
    std::vector<std::shared_ptr<rt::ByteArray>> sentBytes_;
};

TEST_F(ItemStores, TheBagKeepsCopiesUpdatesInPlaceAndRefusesPastItsCapacity) {
    bag::COUNT_MAX = 3;
    testsupport::installKitLayout(dir_, "merchant");
    auto merchant = ui::active::YunMerchantDialog::getme();
    const int listed = merchant->m_nBagRefreshes;
    const auto mine = item(1, 3, kBag, 0);
    bag::addItem(mine);
    const auto stored = bag::getstItem(key(1));
    ASSERT_TRUE(stored);
    EXPECT_NE(stored, mine) << "the store keeps its own copy";
    EXPECT_EQ(merchant->m_nBagRefreshes, listed + 1);

    // An update of a stored key: the same object takes the values, and is listed once.
    bag::addItem(item(1, 3, kBag, 0, 7));
    EXPECT_EQ(bag::getstItem(key(1)), stored);
    EXPECT_EQ(stored->count(), 7);
    EXPECT_EQ(merchant->m_nBagRefreshes, listed + 2);

    // A record the item table does not know is not stored; the full test still runs.
    bag::addItem(item(2, 77777, kBag, 1));
    EXPECT_FALSE(bag::getstItem(key(2)));

    bag::addItem(item(2, 40, kBag, 1));
    EXPECT_FALSE(Game::mainPlayer()->m_boAutoPickError);
    EXPECT_TRUE(notices().empty());
    bag::addItem(item(3, 40, kBag, 2));
    EXPECT_TRUE(Game::mainPlayer()->m_boAutoPickError);
    ASSERT_EQ(notices().size(), 1u);
    EXPECT_EQ(notices().back(), "背包已满，请整理背包");
    // One record past the capacity is still filed, with the full notice again; while more than
    // the capacity are held, a new key and an update are refused with a notice of their own.
    bag::addItem(item(4, 40, kBag, 3));
    EXPECT_EQ(bag::m_cAllItemMap->size(), 4u);
    EXPECT_EQ(notices().size(), 2u);
    bag::addItem(item(5, 40, kBag, 4));
    bag::addItem(item(4, 40, kBag, 3, 5));
    EXPECT_FALSE(bag::getstItem(key(5)));
    EXPECT_EQ(bag::getstItem(key(4))->count(), 1);
    EXPECT_EQ(bag::m_cAllItemMap->size(), 4u);
    ASSERT_EQ(notices().size(), 4u);
    EXPECT_EQ(notices().back(), "背包已满，物品无法放入");

    // Deleting: the flag follows without a notice; the cell is emptied only when the dialog exists.
    bag::delItem(bag::getstItem(key(4)));
    EXPECT_TRUE(Game::mainPlayer()->m_boAutoPickError);
    bag::delItem(bag::getstItem(key(3)));
    EXPECT_FALSE(Game::mainPlayer()->m_boAutoPickError);
    EXPECT_FALSE(bag::instance());
    auto dialog = bag::getme();
    dialog->setVisible(true);
    dialog->stopLoadTime();
    ASSERT_TRUE(dialog->m_itemboxs()[1]->hasItem());
    dialog->setVisible(false);
    bag::delItem(bag::getstItem(key(2)));
    EXPECT_FALSE(dialog->m_itemboxs()[1]->hasItem()) << "a hidden dialog's cell is emptied too";
    EXPECT_EQ(notices().size(), 4u);
    // A key the bag does not hold still raises the change notice.
    const int before = merchant->m_nBagRefreshes;
    bag::delItem(item(9, 40, kBag, 0));
    EXPECT_EQ(merchant->m_nBagRefreshes, before + 1);
}

TEST_F(ItemStores, NewEquipmentIsOfferedBelowTheLevelLimit) {
    struct Case {
        const char* text;  // "eqstrongerlvl" 1, none: the kit's
        int level;
        bool offered;
    };
    const Case cases[] = {
        {R"({"eqstrongerlvl": {"1": ""}})", 69, true}, {R"({"eqstrongerlvl": {"1": ""}})", 70, false},
        {R"({"eqstrongerlvl": {"1": "80"}})", 79, true}, {R"({"eqstrongerlvl": {"1": "80"}})", 80, false},
        {R"({"eqstrongerlvl": {"1": "many"}})", 1, false},
    };
    uint32_t n = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.level));
        installTexts(c.text);
        Game::mainPlayer()->set_m_nLevel(c.level);
        auto& candidates = ui::StrongEqManager::Instance()->Cur_bestLst;
        std::fill(candidates.begin(), candidates.end(), nullptr);
        bag::addItem(item(n, 7106, kBag, 0));  // a helmet, nothing worn
        bag::addItem(item(n + 1, 40, kBag, 1));  // goods
        const auto offered = ui::StrongEqManager::Instance()->candidate(0);
        EXPECT_EQ(offered ? offered->getItemId() : "", c.offered ? key(n) : "");
        n += 2;
    }
}

TEST_F(ItemStores, ItemsUsedOnArrivalAreUsedOnceAndCountsLeaveOutStrengthenedCopies) {
    Game::mainPlayer()->set_szTmpID("100");
    bag::addItem(item(1, 86, kBag, 0));
    bag::addItem(item(2, 40, kBag, 1));
    EXPECT_EQ(sentOf(0x026C), 1);
    bag::addItem(item(3, 298, kBag, 2));
    bag::addItem(item(4, 299, kBag, 3));
    EXPECT_EQ(sentOf(0x026C), 3);

    bag::addItem(item(5, 40, kBag, 4, 3));
    bag::addItem(item(6, 40, kBag, 5, 2, 1));  // strengthened
    EXPECT_EQ(bag::getItemCount(40, true), 6);
    EXPECT_EQ(bag::getItemCount(40, false), 4);
    EXPECT_EQ(bag::getitemOnlyids(40, false).size(), 2u);
    EXPECT_EQ(bag::getIndexstItem(5), bag::getstItem(key(6)));
    EXPECT_FALSE(bag::getIndexstItem(40));
}

TEST_F(ItemStores, AConfirmedMoveLandsInItsStoreForEachPairOfContainers) {
    struct Case {
        const char* what;
        int from, to;
        int inBag, inStore, inWorn;  // where the item is afterwards (1: there)
    };
    const Case cases[] = {
        {"bag to worn", kBag, kEquip, 0, 0, 1},       {"worn to bag", kEquip, kBag, 1, 0, 0},
        {"bag to warehouse", kBag, kStore, 0, 1, 0},  {"warehouse to bag", kStore, kBag, 1, 0, 0},
        {"bag to bag", kBag, kBag, 1, 0, 0},          {"warehouse to warehouse", kStore, kStore, 0, 1, 0},
        {"worn to warehouse: not from the bag", kEquip, kStore, 0, 0, 1},
    };
    uint32_t n = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto record = item(n, 31, c.from, 4);
        if (c.from == kBag) bag::addItem(record);
        if (c.from == kStore) warehouseDialog::addItem(record);
        if (c.from == kEquip) characterDialog::addItem(record);
        moveAnswer(0, n, c.from, c.to, 9);
        EXPECT_EQ(bag::getstItem(key(n)) != nullptr, c.inBag == 1);
        EXPECT_EQ(warehouseDialog::getstItem(key(n)) != nullptr, c.inStore == 1);
        EXPECT_EQ(characterDialog::getstItem(key(n)) != nullptr, c.inWorn == 1);
        for (const auto& found : {bag::getstItem(key(n)), warehouseDialog::getstItem(key(n)),
                                  characterDialog::getstItem(key(n))}) {
            if (found && c.from != c.to && !(c.from == kEquip && c.to == kStore)) {
                EXPECT_EQ(found->location->btLocation, c.to);
                EXPECT_EQ(found->location->btIndex, 9);
            }
        }
        ++n;
    }
    EXPECT_FALSE(bag::instance());
    EXPECT_FALSE(warehouseDialog::instance());
    EXPECT_FALSE(characterDialog::instance());
}

TEST_F(ItemStores, MovesRedrawTheDialogsThatAreShown) {
    auto b = bag::getme();
    auto w = warehouseDialog::getme();
    auto hero = characterDialog::getme();
    // (No stage loads the windows' atlas here: they show as if it had come.)
    b->setVisible(true);
    b->stopLoadTime();
    w->setVisible(true);
    w->stopLoadTime();
    w->OnScriptMsg({"0+40+100+4"});
    hero->setVisible(true);
    hero->m_equipRedraws.clear();  // showing the panel redraws its boxes once
    bag::addItem(item(1, 31, kBag, 2));
    bag::addItem(item(2, 30, kBag, 4));
    const auto& cells = b->m_itemboxs();
    ASSERT_TRUE(cells[2]->hasItem());
    // A cell drawn outside the store's knowledge: only a whole redraw empties it.
    cells[5]->setBaseItiemMsg(30);
    moveAnswer(0, 1, kBag, kEquip);
    EXPECT_FALSE(cells[2]->hasItem());
    EXPECT_FALSE(cells[5]->hasItem()) << "the whole grid after a put-on";
    EXPECT_TRUE(cells[4]->hasItem());
    EXPECT_EQ(hero->m_equipRedraws, (std::vector<int>{-1}));
    cells[5]->setBaseItiemMsg(30);
    moveAnswer(0, 1, kEquip, kBag, 7);
    EXPECT_EQ(b->NowSelectIndex(key(1)), 7);
    EXPECT_TRUE(cells[5]->hasItem()) << "only the cell after a take-off";
    EXPECT_EQ(hero->m_equipRedraws, (std::vector<int>{-1, 0}));
    moveAnswer(0, 1, kBag, kStore, 3);
    EXPECT_EQ(w->m_itemboxs()[3]->getStitem()->getItemId(), key(1));
    EXPECT_TRUE(bag::isWarehouse());
    b->setVisible(false);
    EXPECT_FALSE(bag::isWarehouse());
}

TEST_F(ItemStores, ListsClearAndFillTheirContainerByTypeAndPosition) {
    struct Case {
        int mode, where;
        bool cleared;
    };
    const Case cases[] = {
        {0, kBag, true},     {1, kBag, false},     {2, kBag, false},     {3, kBag, true},
        {0, kStore, true},   {1, kStore, false},   {2, kStore, false},   {3, kStore, true},
        {0, kEquip, false},  {3, kEquip, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " at " + std::to_string(c.where));
        list(3, c.where, {{1, 30}});
        const auto old = c.where == kBag ? bag::getstItem(key(1))
                                         : c.where == kStore ? warehouseDialog::getstItem(key(1))
                                                             : characterDialog::getstItem(key(1));
        ASSERT_TRUE(old);
        list(c.mode, c.where, {{2, 31}, {3, 77777}});
        const auto now = c.where == kBag ? bag::m_cAllItemMap : c.where == kStore ? warehouseDialog::m_cWareItemMap
                                                                                  : characterDialog::m_cEquipArr;
        EXPECT_EQ(now->getItem(key(1)) == nullptr, c.cleared);
        if (c.cleared) {
            EXPECT_TRUE(old->isCleared()) << "the old records are reset";
        }
        EXPECT_TRUE(now->getItem(key(2)));
        EXPECT_FALSE(now->getItem(key(3))) << "an item the table does not know";
        now->clearItems();
    }
    // Sold items are not stored; an empty closing bag list empties the bag.
    list(1, Box::ITEMCELLTYPE_SOLDITEM, {{5, 30}});
    EXPECT_FALSE(bag::getstItem(key(5)));
    list(1, kBag, {{6, 30}});
    list(3, kBag, {});
    EXPECT_EQ(bag::m_cAllItemMap->size(), 0u);
    EXPECT_FALSE(bag::instance()) << "no message creates a dialog";
    EXPECT_FALSE(warehouseDialog::instance());

    // A 100-item bag list at the capacity 90 files one record past it and refuses the rest.
    std::vector<std::pair<uint32_t, int>> hundred;
    for (uint32_t i = 1; i <= 100; ++i) hundred.push_back({i, 40});
    list(3, kBag, hundred);
    EXPECT_EQ(bag::m_cAllItemMap->size(), 91u);

    // The sort cool-down reaches the warehouse only while it is shown.
    auto w = warehouseDialog::getme();
    w->OnScriptMsg({"0+40+100+4"});
    w->stopLoadTime();
    w->setVisible(false);
    list(3, kStore, {{7, 30}}, 30);
    EXPECT_EQ(w->m_cTimeCD, 0);
    EXPECT_FALSE(w->m_itemboxs()[0]->hasItem());
    w->setVisible(true);
    list(3, kStore, {{7, 30}}, 30);
    EXPECT_EQ(w->m_cTimeCD, 30);
    EXPECT_TRUE(w->m_itemboxs()[0]->hasItem()) << "the shown warehouse is redrawn";
}

TEST_F(ItemStores, UpdatesDeletesAndAnswersChangeTheStoresAsTheServerSays) {
    // 0x0302 for the bag: the stored record changes in place.
    bag::addItem(item(1, 40, kBag, 0, 1));
    const auto stored = bag::getstItem(key(1));
    {
        std::vector<uint8_t> body{static_cast<uint8_t>(kBag)};
        const auto b = itemBytes(1, 40, kBag, 0, 9);
        body.insert(body.end(), b.begin(), b.end());
        handle(0x0302, body);
    }
    EXPECT_EQ(bag::getstItem(key(1)), stored);
    EXPECT_EQ(stored->count(), 9);

    // Put on: the item leaves the bag and replaces the one worn in its slot.
    characterDialog::addItem(item(2, 31, kEquip, 0));
    bag::addItem(item(3, 31, kBag, 5));
    {
        std::vector<uint8_t> body{static_cast<uint8_t>(kEquip)};
        const auto b = itemBytes(3, 31, kEquip, 0);
        body.insert(body.end(), b.begin(), b.end());
        handle(0x0302, body);
    }
    EXPECT_FALSE(bag::getstItem(key(3)));
    EXPECT_FALSE(characterDialog::getstItem(key(2)));
    EXPECT_EQ(characterDialog::getIndexstItem(0), characterDialog::getstItem(key(3)));

    // 0x030A changes a count in place.
    {
        std::vector<uint8_t> body{static_cast<uint8_t>(kBag)};
        const auto id = idBytes(1);
        body.insert(body.end(), id.begin(), id.end());
        body.resize(13, 0);
        le(body, 9, 4);
        handle(0x030A, body);
    }
    EXPECT_EQ(stored->count(), 4);

    // 0x0301 for the warehouse also takes the item out of the bag.
    warehouseDialog::addItem(item(1, 40, kStore, 0));
    {
        std::vector<uint8_t> body{static_cast<uint8_t>(kStore)};
        const auto id = idBytes(1);
        body.insert(body.end(), id.begin(), id.end());
        handle(0x0301, body);
    }
    EXPECT_FALSE(bag::getstItem(key(1)));
    EXPECT_FALSE(warehouseDialog::getstItem(key(1)));

    // Use answers: code 1 removes the item first, other codes leave the bag.
    bag::addItem(item(4, 40, kBag, 1));
    bag::addItem(item(5, 40, kBag, 2));
    for (auto [code, n] : {std::pair{2, 4u}, std::pair{1, 5u}}) {
        std::vector<uint8_t> body{static_cast<uint8_t>(code)};
        const auto id = idBytes(n);
        body.insert(body.end(), id.begin(), id.end());
        handle(0x0315, body);
    }
    EXPECT_TRUE(bag::getstItem(key(4)));
    EXPECT_FALSE(bag::getstItem(key(5)));
    EXPECT_EQ(notices(), (std::vector<std::string>{"背包空间不足", "物品不存在"}));

    // Move answers: −1 from the warehouse drops the warehouse's item; another code is shown.
    warehouseDialog::addItem(item(6, 40, kStore, 0));
    moveAnswer(-1, 6, kBag, kStore);
    EXPECT_TRUE(warehouseDialog::getstItem(key(6))) << "only when the source is the warehouse";
    moveAnswer(-1, 6, kStore, kBag);
    EXPECT_FALSE(warehouseDialog::getstItem(key(6)));
    moveAnswer(3, 4, kBag, kStore);
    EXPECT_TRUE(bag::getstItem(key(4)));
    EXPECT_EQ(notices().back(), "物品不能移动到该位置");

    EXPECT_FALSE(bag::instance());
    EXPECT_FALSE(warehouseDialog::instance());
    EXPECT_FALSE(characterDialog::instance());
}

TEST_F(ItemStores, AMalformedListChangesNoStoreAndTheNextMessageIsHandled) {
    list(3, kBag, {{1, 40}});
    std::vector<uint8_t> body(11, 0);
    body[0] = 3;
    body[1] = static_cast<uint8_t>(kBag);
    le(body, 7, 2);  // two items announced, one present
    const auto b = itemBytes(2, 40, kBag, 0);
    body.insert(body.end(), b.begin(), b.end());
    EXPECT_THROW(handle(0x0303, body), rt::RangeError);
    EXPECT_TRUE(bag::getstItem(key(1)));
    EXPECT_FALSE(bag::getstItem(key(2)));
    list(1, kBag, {{3, 40}});
    EXPECT_TRUE(bag::getstItem(key(3)));
}

}  // namespace
