// Using an item: the use message with the player's temporary id, the cool-down shared by the
// items of one base, the item ids that open something instead of (or besides) the use, and an
// item without a base row.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Game.h"
#include "Kelb_Main.h"
#include "StructDefines/stItem.h"
#include "StructDefines/stItemBase.h"
#include "questMsg/transfermanDialog.h"
#include "support/HudLayout.h"
#include "session/SessionFixture.h"
#include "support/game/ShownNotices.h"
#include "ui/GMDialog.h"
#include "ui/alertdialogmanager.h"
#include "ui/bag.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"

namespace {

using StructDefines::stItem;
using StructDefines::stItemBase;

class ItemUse : public sessiontest::Session {
protected:
    void SetUp() override {
        Session::SetUp();
        installTexts(
            "@node type=system id=213 str=物品数据错误\r\n"
            "@node type=system id=257 str=功能未开放\r\n");
        Game::mainPlayer()->set_szTmpID("70001");
    }

    // An item of the base id with a base row of its own (no cool-down of its own).
    static std::shared_ptr<stItem> item(int baseId, int coldtime = 0) {
        auto base = std::make_shared<stItemBase>();
        base->id = baseId;
        base->coldtime = coldtime;
        auto it = std::make_shared<stItem>();
        it->ItemBase = base;
        it->dwBaseID = baseId;
        auto id = std::make_shared<rt::ByteArray>();
        for (int i = 1; i <= 8; ++i) id->writeByte(i);
        it->setI64ItemID(id);
        return it;
    }

    int useCount() const {
        int n = 0;
        for (int id : sentIds()) n += id == 0x026C;
        return n;
    }

    static std::shared_ptr<ui::bag> openBag() {
        auto b = ui::bag::getme();
        b->setVisible(true);
        b->stopLoadTime();  // shown as though its atlas had come (no stage loads it here)
        return b;
    }
};

TEST_F(ItemUse, TheUseMessageAndTheCoolDown) {
    auto potion = item(3001);
    EXPECT_TRUE(potion->useItem());
    ASSERT_EQ(useCount(), 1);
    auto m = lastSent(0x026C);
    ASSERT_EQ(m->length(), 24u);
    for (uint32_t i = 0; i < 8; ++i) EXPECT_EQ(m->get(8 + i), static_cast<int>(i + 1));
    m->setByteOrder(rt::ByteOrder::LittleEndian);
    m->setPosition(16);
    EXPECT_EQ(m->readInt(), 70001);
    EXPECT_EQ(m->readInt(), 70001);

    // Within 1000 ms the use is refused, also for another item of the same base.
    driver.clock().advance(999);
    EXPECT_FALSE(potion->useItem());
    auto other = item(3001);
    other->ItemBase = potion->ItemBase;
    EXPECT_FALSE(other->useItem());
    EXPECT_EQ(useCount(), 1);
    driver.clock().advance(1);
    EXPECT_TRUE(other->useItem());
    EXPECT_EQ(useCount(), 2);

    // A longer cool-down of the base wins.
    auto slow = item(3002, 5000);
    EXPECT_TRUE(slow->useItem());
    driver.clock().advance(4999);
    EXPECT_FALSE(slow->useItem());
    EXPECT_EQ(useCount(), 3);
}

TEST_F(ItemUse, ItemsThatSendNothingOrRunACommand) {
    EXPECT_TRUE(item(1203)->useItem());
    EXPECT_EQ(useCount(), 0);

    EXPECT_TRUE(item(105)->useItem());
    // During the map change the command string is held for the new map.
    ASSERT_EQ(ui::lua::LuaScript::UIMsg_delayLst().size(), 1u);
    EXPECT_EQ(ui::lua::LuaScript::UIMsg_delayLst()[0].str, "opendialog`tejieduihuanDialog`1,1");
    EXPECT_EQ(useCount(), 1);
}

TEST_F(ItemUse, TheTeleportItemOpensThePaidTeleporterInTheMiddle) {
    auto bag = openBag();
    testsupport::installKitLayout(dir, "transferm");
    auto t = questMsg::transfermanDialog::getme();
    t->stopLoadTime();  // shown as though its atlas had come (no stage loads it here)
    t->setSize(401, 300);
    EXPECT_TRUE(item(85)->useItem());
    EXPECT_TRUE(bag->closed());
    EXPECT_EQ(ui::bag::instance(), nullptr);
    EXPECT_TRUE(ui::control::showBGPanel);
    EXPECT_EQ(t->x(), 482);  // 683 - 200.5, truncated
    EXPECT_EQ(t->y(), 234);
    EXPECT_TRUE(t->isVisible());
    EXPECT_TRUE(t->m_bIsNpcClick);
    EXPECT_EQ(useCount(), 1);
}

TEST_F(ItemUse, TheTreasureItemOpensOnlyAnOpenFeature) {
    auto bag = openBag();
    auto treasure = item(89);
    EXPECT_FALSE(treasure->useItem());
    EXPECT_FALSE(bag->closed());
    const auto& notices = testsupport::shownNotices();
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back(), "功能未开放");
    EXPECT_TRUE(ui::lua::LuaScript::UIMsg_delayLst().empty());

    ui::control::getme()->openBtnindexLst = {"2", "4"};
    driver.clock().advance(1000);
    EXPECT_TRUE(treasure->useItem());
    EXPECT_TRUE(bag->closed());
    EXPECT_TRUE(ui::control::showBGPanel);
    ASSERT_EQ(ui::lua::LuaScript::UIMsg_delayLst().size(), 1u);
    EXPECT_EQ(ui::lua::LuaScript::UIMsg_delayLst()[0].str, "opendialog`ui_treasure");
    EXPECT_EQ(useCount(), 0);
}

TEST_F(ItemUse, TheGameMasterItemOpensItsDialog) {
    testsupport::installKitLayout(dir, "gm");
    auto bag = openBag();
    EXPECT_TRUE(item(90)->useItem());
    EXPECT_TRUE(bag->closed());
    EXPECT_TRUE(ui::control::showBGPanel);
    const auto gm = ui::GMDialog::instance();
    ASSERT_TRUE(gm);
    // Shown, or to be shown once its atlas has loaded.
    EXPECT_TRUE(gm->isVisible() || gm->isloading());
    EXPECT_EQ(useCount(), 0);
}

TEST_F(ItemUse, AnItemWithoutBaseRowShowsTheAlertAndSendsNothing) {
    ui::control::getme()->setBGpanelVisible(true);
    stItem bare;
    bare.dwBaseID = 4242;
    EXPECT_TRUE(bare.useItem());
    ASSERT_TRUE(ui::alertdialogmanager::current());
    EXPECT_EQ(ui::alertdialogmanager::current()->title, "物品数据错误");
    EXPECT_FALSE(ui::control::showBGPanel);
    EXPECT_EQ(useCount(), 0);
}

}  // namespace
