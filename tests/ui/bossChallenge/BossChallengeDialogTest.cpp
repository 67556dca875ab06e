// The boss challenge window built from its kit layout with small tables of its own: setup and
// tabs, the world-boss reply on the live and timed tabs, the private bosses with their
// requirement, cost and attempts, the challenge, the shop strip and the boss figure.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Game/ShellFixture.h"
#include "Kelb_Main.h"
#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3TabButton.h"
#include "component/K3TouchSheet.h"
#include "creatures/MainPlayer.h"
#include "gamemap.h"
#include "mydb_gamecfg.h"
#include "rt/Array.h"
#include "starling/text/TextField.h"
#include "support/HudLayout.h"
#include "support/ScriptCalls.h"
#include "support/Wait.h"
#include "ui/bag.h"
#include "ui/bossChallenge/BossFixture.h"
#include "ui/bossChallenge/BossStandAtlas.h"
#include "ui/bossChallenge/bossChallengeBuyitemcell.h"
#include "ui/bossChallenge/bossChallengeCell.h"
#include "ui/bossChallenge/bossChallengeDialog.h"
#include "ui/bossChallenge/bossgotocell.h"
#include "ui/control.h"
#include "ui/godfurnace/FurnaceFixture.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"
#include "ui/mall/MallAllDatas.h"

namespace {

using ui::bossChallenge::bossChallengeCell;
using ui::bossChallenge::bossChallengeDialog;
using ui::bossChallenge::bossgotocell;
using ui::bossChallenge::BossStandAtlas;
using Strings = std::vector<std::string>;

// World bosses 101 and 103 share the name "魔王"; 102 is lower. Private bosses 801 to 807.
const std::string kMonsters =
    "monid,name,level,dressid,faceid,dropid\n"
    "101,魔王_甲,40,20,21,18#19\n"
    "102,火龙,30,26,21,27\n"
    "103,魔王_乙,45,20,21,\n"
    "801,一号,10,26,21,18\n802,二号,20,26,21,\n803,三号,30,26,21,\n804,四号,40,26,21,\n"
    "805,五号,50,26,21,\n806,六号,60,26,21,\n807,七号,70,26,21,\n";
// The names in the last column repeat for 101 and 103, so the two bosses can share one list row
// with two places. The row of 102 leaves its anchors and scale empty to exercise the figure's
// defaults, and its time of 1230 is not a whole number of minutes.
const std::string kBosses =
    "monid,realmapid,mapid,X,Y,mapName,dressid,anchorX,anchorY,scale,time,name\n"
    "101,5,5,30,40,矿洞,20,90,200,1.2,3600,魔王\n"
    "102,6,6,7,8,沙漠,26,,,,1230,火龙\n"
    "103,7,7,9,9,雪原,20,90,200,1.2,600,魔王\n";
// The item that a private challenge costs; the requirement label compares its count in the bag
// with the cost.
constexpr int kCostItem = 64;

// Fixture that opens the window without a server: commands and replies are fed to the script entry
// point as text, and what the window sends back is read from the recorded script calls.
class BossWindow : public bosstest::BossShell {
protected:
    void SetUp() override {
        Shell::SetUp();
        startKit(kMonsters, kBosses);
        // Good 5 is in the catalogue but not among the strip's goods, so the strip has something
        // to leave out. The ids are out of numeric order, so a strip sorted by id would show up as
        // a failure.
        ui::mall::MallAllDatas::data = mall({{5, 2}, {27, 1}, {18, 2}, {19, 3}});
    }
    void TearDown() override {
        // The catalogue is static and outlives the fixture, so it is emptied for the next test.
        ui::mall::MallAllDatas::data = rt::Value::newArray();
        BossShell::TearDown();
    }
    // Builds catalogue records from pairs of item id and cost type. The price is derived from the
    // id, so good 18 costs 118.
    static rt::Value mall(const std::vector<std::pair<int, int>>& goods) {
        rt::Value out = rt::Value::newArray();
        for (const auto& [id, cost] : goods) {
            rt::Value r = rt::Value::newObject();
            r.set("dwItemid", rt::Value(static_cast<uint32_t>(id)));
            r.set("btCostType", rt::Value(cost));
            r.set("dwPrices", rt::Value(100 + id));
            out.asArray()->push(r);
        }
        return out;
    }
    // Sets the bag's count of the cost item to exactly n. The old stack is deleted before a new
    // one is added, so calls do not pile up, and n = 0 leaves none.
    static void carry(int n) {
        auto item = std::make_shared<StructDefines::stItem>();
        item->dwBaseID = kCostItem;
        auto key = std::make_shared<rt::ByteArray>();
        // The 64-bit item id is the same on each call, so the delete below names the stack that an
        // earlier call added.
        key->writeInt64(kCostItem);
        item->setI64ItemID(key);
        item->setCount(n);
        ui::bag::delItem(item);
        if (n > 0) ui::bag::addItem(item);
    }

    // The window as the server's command opens it, with its figures loaded.
    std::shared_ptr<bossChallengeDialog> open() {
        ui::lua::LuaScript::script("opendialog`bossChallengeDialog");
        auto d = bossChallengeDialog::instance();
        EXPECT_TRUE(d);
        settle(d);
        return d;
    }
    // Runs stage frames until the atlas is no longer loading and the window has a parent. With a
    // null window only the atlas is waited for, which the test of an early close needs.
    void settle(const std::shared_ptr<bossChallengeDialog>& d) {
        testsupport::waitWithin(testsupport::kWaitBudget, [&] { return !(BossStandAtlas::loading() || (d && !d->parent())); }, [&] { stage.frame(); });
    }
    // Delivers text as a server reply. The number before the first plus sign picks the kind: 3 is
    // the world-boss list, with records joined by plus signs and fields by equals signs, and 2 is
    // the attempts of a private boss.
    static void reply(const std::string& text) { ui::lua::LuaScript::script("opendialog`bossChallengeDialog`" + text); }
    // Returns the calls recorded so far and forgets them, so each check sees only what was sent
    // since the last one. A bare calls() throws away the calls of the preparation.
    static Strings calls() {
        auto c = testsupport::sentScriptCalls();
        testsupport::forgetScriptCalls();
        return c;
    }
    // Calls the tab's click handler directly, with no touch on the stage.
    static void tab(const std::shared_ptr<bossChallengeDialog>& d, int id) { d->getTabButton(id)->onClick(); }

    static std::vector<std::shared_ptr<bossChallengeCell>> rows(const bossChallengeDialog& d) { return d.bossRows(); }
    // Writes each row as its id, a star if it is selected, and its whole y. For example "102*@0"
    // and "101@78" are two rows, 78 apart, with the first one highlighted.
    static Strings rowIds(const bossChallengeDialog& d) {
        Strings out;
        for (const auto& r : rows(d)) out.push_back(std::to_string(r->_id) + (r->selected() ? "*" : "") + "@" + std::to_string(int(r->y())));
        return out;
    }
    // The place rows as "name@x" (usable ones marked "+").
    static Strings places(const bossChallengeDialog& d) {
        Strings out;
        for (const auto& r : bosstest::placeRows(d)) out.push_back(r->m_sBossName + (r->m_isCanTrans ? "+" : "") + "@" + std::to_string(int(r->x())));
        return out;
    }
    static Strings drops(const bossChallengeDialog& d) { return bosstest::drops(d); }
};

// The request carries the window's name and the number 3 joined by a backtick. The server puts
// that number at the head of its answer, which is why the replies in these tests start with 3.
TEST_F(BossWindow, OpensOnTheLiveBossesAndAsksForThem) {
    const auto d = open();
    EXPECT_EQ(calls(), Strings{"guaiwusiwang_huoqu(bossChallengeDialog`3,1)"});
    EXPECT_EQ(d->tabtype, 2);
    EXPECT_EQ(d->getTabButton(6)->getTextField()->format().leading(), -4);
    EXPECT_EQ(d->getTabButton(7)->getTextField()->format().leading(), 0);
    EXPECT_FALSE(d->getPanel(10)->visible());
    EXPECT_TRUE(d->getPanel(11)->visible());
    EXPECT_FALSE(d->getButton(48)->visible());
    EXPECT_FALSE(d->getPanel(109)->visible());
    // The private list is filled while the window opens, before its tab has been chosen.
    EXPECT_EQ(d->m_privateTbl, (std::vector<int>{801, 802, 803, 804, 805, 806, 807}));
    // Boss points not open: the locked tab stands in and says so.
    EXPECT_FALSE(d->getTabButton(9)->visible());
    EXPECT_TRUE(d->getTabButton(117)->visible());
    // The shop strip: the catalogue's goods 18, 19, 27 in catalogue order.
    const auto sheet = d->getTouchSheet(104);
    // The strip is one container inside the sheet, so the y values read below are relative to that
    // container, with a step of 112 per good.
    ASSERT_EQ(sheet->getContentNumChild(), 1);
    const auto strip = std::dynamic_pointer_cast<starling::display::DisplayObjectContainer>(sheet->getContentChild(0));
    Strings goods;
    for (int i = 0; i < strip->numChildren(); ++i) {
        const auto r = std::dynamic_pointer_cast<ui::bossChallenge::bossChallengeBuyitemcell>(strip->getChildAt(i));
        goods.push_back(r->data.get("dwItemid").toString() + "@" + std::to_string(int(r->y())));
    }
    EXPECT_EQ(goods, (Strings{"27@0", "18@112", "19@224"}));
}

// The same reply is given to both tabs, which shows that the tab and not the reply decides which
// records are listed. Record 101=0=5 has no time left to wait and is live; 102=600=6 is still
// waiting and appears only on the timed tab.
TEST_F(BossWindow, LiveAndTimedTabsListTheWorldBosses) {
    const auto d = open();
    calls();
    reply("3+101=0=5+102=600=6");
    // 102 sorts first and is skipped: 101 is chosen but not highlighted.
    EXPECT_EQ(rowIds(*d), Strings{"101@0"});
    EXPECT_EQ(places(*d), Strings{"矿洞+@0"});
    EXPECT_EQ(d->curTmpMapid, 5);
    EXPECT_EQ(d->getLabel(51)->text(), "40级");
    // The monster's drop text 18#19 is split at the hash into two boxes, 96 apart.
    EXPECT_EQ(drops(*d), (Strings{"18@0", "19@96"}));

    tab(d, 7);
    // Changing the tab asks the server again instead of reusing the list already received.
    EXPECT_EQ(calls(), Strings{"guaiwusiwang_huoqu(bossChallengeDialog`3,1)"});
    EXPECT_TRUE(d->getLabel(157)->visible());
    reply("3+101=0=5+102=600=6");
    // The lower level first; the first row is highlighted and chosen, its places not usable.
    EXPECT_EQ(rowIds(*d), (Strings{"102*@0", "101@78"}));
    EXPECT_EQ(places(*d), Strings{"沙漠@0"});
    EXPECT_EQ(d->getLabel(157)->text(), "刷新间隔：20分钟");  // 1230 s, cut to whole minutes
    // The world tabs leave the private choice alone; picking a private boss is what sets this
    // number, for example 7 for monster 807.
    EXPECT_EQ(d->m_nID, 0);
    EXPECT_EQ(d->m_nType, 1);
}

TEST_F(BossWindow, OneNameOnTwoMapsAndASkippedFirstRecord) {
    const auto d = open();
    // 102 sorts first but is not up: skipped, so the first row is chosen without highlight.
    reply("3+103=0=7+102=600=6+101=0=5");
    // 101 and 103 have the same name, so they share one row. It carries the id 101 because level
    // 40 sorts before level 45, although 103 comes first in the reply.
    EXPECT_EQ(rowIds(*d), Strings{"101@0"});
    EXPECT_EQ(places(*d), (Strings{"矿洞+@0", "雪原+@257"}));
    EXPECT_EQ(d->curTmpMapid, 5);
    // Nothing up at all: an empty list, and the last choice stays.
    reply("3+102=600=6");
    EXPECT_TRUE(rowIds(*d).empty());
    // The row list is emptied, but the two places of the earlier choice are still shown.
    EXPECT_EQ(places(*d).size(), 2u);
}

// Each text has an unknown, missing or out-of-range kind, or no usable content, and must leave the
// list from the first reply as it was. The value 4294967299 is 2^32 + 3, so cutting it to 32 bits
// would turn it into a valid kind 3.
TEST_F(BossWindow, RepliesThatChangeNothing) {
    const auto d = open();
    reply("3+101=0=5");
    for (const std::string text : {"", "x+101=0=5", "1+101=0=5", "4+1", "7", "9+101=0=5", "99999999999+101=0=5",
                                   "4294967299+101=0=5"}) {
        SCOPED_TRACE(text);
        reply(text);
        // The star is present because the only record is live; a row is left without highlight
        // when a skipped record sorts before it.
        EXPECT_EQ(rowIds(*d), Strings{"101*@0"});
    }
    // An empty argument list must simply return.
    d->OnScriptMsg({});
    // Unknown monsters and bad numbers: level 0, first; fields read 0.
    const auto unknown = bossChallengeDialog::worldBossRecord("999=x");
    EXPECT_EQ(unknown.get("blvl").toInt(), 0);
    EXPECT_EQ(unknown.get("bcd").toInt(), 0);
    EXPECT_EQ(unknown.get("bxx").toInt(), 0);
    // A monster that is not in the table gives a record without data, whose name then reads as the
    // text "undefined" and does not fail.
    EXPECT_EQ(unknown.get("data").get("name").toString(), "undefined");
    std::vector<rt::Value> records = {bossChallengeDialog::worldBossRecord("101=0=5"), unknown,
                                      bossChallengeDialog::worldBossRecord("101=0=9")};
    // The unknown monster has level 0 and moves to the front. The two records of 101 both have
    // level 40 and differ only in their last field, 5 and 9, so their order shows whether the sort
    // is stable.
    bossChallengeDialog::sortByLevel(records);
    EXPECT_EQ(records[0].get("bid").toInt(), 999);
    EXPECT_EQ(records[1].get("bxx").toInt(), 5);  // equal levels keep their order
    EXPECT_EQ(records[2].get("bxx").toInt(), 9);
}

// The player's level and rebirth are set before the tab is opened, because the label is coloured
// from them when a boss is chosen.
TEST_F(BossWindow, PrivateBossesShowRequirementCostAndAttempts) {
    const auto& player = Game::mainPlayer();
    player->set_m_nLevel(35);
    player->set_ZSlevel(1);
    const auto d = open();
    calls();
    tab(d, 8);
    EXPECT_EQ(d->tabtype, 1);
    EXPECT_TRUE(d->getButton(48)->visible());
    EXPECT_TRUE(d->getPanel(109)->visible());
    EXPECT_EQ(rowIds(*d).size(), 7u);
    EXPECT_EQ(rowIds(*d)[0], "801*@0");
    // The arguments are the reply kind 2, the boss number counted from 1, and the type. Monster
    // 801 is therefore asked for as 1.
    EXPECT_EQ(calls(), Strings{"ruchangfuben_shuju(bossChallengeDialog`2,1,1)"});
    // Level 30 met, cost 1 with no item 64 in the bag: red.
    EXPECT_EQ(d->getLabel(110)->text(),
              "挑战条件：<font color='#eadf9d'>30</font>、消耗挑战令：<font color='#ff3300'>1</font>");

    struct Case {
        // Counted from 0, so row 1 is monster 802.
        int row;
        int carried;
        std::string label;
    } cases[] = {
        {1, 2, "挑战条件：<font color='#ff3300'>40</font>、消耗挑战令：<font color='#ff3300'>2</font>"},  // exactly the cost
        {1, 3, "挑战条件：<font color='#ff3300'>40</font>、消耗挑战令：<font color='#eadf9d'>2</font>"},  // one more
        {2, 0, "挑战条件：<font color='#ff3300'>转生2</font>、消耗挑战令：<font color='#ff3300'>3</font>"},  // z2 at rebirth 1
        {4, 0, "挑战条件：<font color='#ff3300'>60</font>"},  // cost 0: the requirement alone
    };
    // The bag is filled before the row is triggered, since the label is worked out at that moment.
    // The order of the cases matters: the check after the loop expects the last case's text to be
    // still there.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        carry(c.carried);
        rows(*d)[c.row]->m_cBtn->dispatchEventWith("triggered");
        EXPECT_EQ(d->getLabel(110)->text(), c.label);
    }
    // An entry of two fields keeps the label as it was.
    rows(*d)[3]->m_cBtn->dispatchEventWith("triggered");
    EXPECT_EQ(d->getLabel(110)->text(), cases[3].label);
    // Drops the requests made by the rows chosen above, so that only the one for row 6 is
    // compared.
    calls();
    rows(*d)[6]->m_cBtn->dispatchEventWith("triggered");
    EXPECT_EQ(calls(), Strings{"ruchangfuben_shuju(bossChallengeDialog`2,7,1)"});
    EXPECT_EQ(d->m_nID, 7);

    // Attempts: 3 used of 3 in red, 1 of 3 in green; the reply's cost follows.
    reply("2+1+3+3+0");
    EXPECT_EQ(d->getLabel(115)->text(), "剩余次数：0");
    EXPECT_EQ(d->getLabel(115)->textColor(), 0xFF3300u);
    reply("2+0+1+3+2");
    EXPECT_EQ(d->getLabel(115)->text(), "剩余次数：2");
    EXPECT_EQ(d->getLabel(115)->textColor(), 0x74E60Eu);
    // Counts at the int limits: the attempts left in 64 bits.
    reply("2+0+-2147483648+1");
    EXPECT_EQ(d->getLabel(115)->text(), "剩余次数：2147483649");
    // The other end: -2147483648 - 2147483647 is -4294967295. A negative rest is shown as it is,
    // in the same red as zero.
    reply("2+0+2147483647+-2147483648");
    EXPECT_EQ(d->getLabel(115)->text(), "剩余次数：-4294967295");
    EXPECT_EQ(d->getLabel(115)->textColor(), 0xFF3300u);
}

TEST_F(BossWindow, TheTrackedQuestPicksTheSecondPrivateBoss) {
    const auto d = open();
    // Must be set before the tab is opened, because the first private boss is picked during the
    // switch.
    ui::control::getme()->m_cQuestPanel->MainquestID = 778;
    calls();
    tab(d, 8);
    EXPECT_EQ(rowIds(*d)[1], "802*@78");
    EXPECT_EQ(calls(), Strings{"ruchangfuben_shuju(bossChallengeDialog`2,2,1)"});
}

// Row 2 is boss number 3. The button sends that number with the type, and the same pair is kept in
// the HUD's daily dungeon fields.
TEST_F(BossWindow, TheChallengeEntersTheDailyDungeon) {
    const auto d = open();
    tab(d, 8);
    rows(*d)[2]->m_cBtn->dispatchEventWith("triggered");
    calls();
    d->getButton(48)->onClick();
    EXPECT_EQ(calls(), Strings{"richangfuben_jinru(3,1)"});
    const auto hud = ui::control::getme();
    EXPECT_EQ(hud->Cur_CopyType, 1);
    EXPECT_EQ(ui::control::DailyCopyID, 3);
    EXPECT_EQ(ui::control::DailyCopyType, 1);
}

// The page is switched while the window is still loading and its world-boss request is already on
// the way. open() is not used, because it would wait for the loading first.
TEST_F(BossWindow, ThePrivatePageKeepsItsListFromTheSetupsReply) {
    ui::lua::LuaScript::script("opendialog`bossChallengeDialog");
    const auto d = bossChallengeDialog::instance();
    d->setprivatepage();
    settle(d);
    EXPECT_EQ(d->tabtype, 1);
    reply("3+101=0=5");  // the setup's answer: kept, not shown
    EXPECT_EQ(rowIds(*d).size(), 7u);
    // The records are stored without the leading kind number.
    EXPECT_EQ(d->worldBossCDsLst, Strings{"101=0=5"});
    tab(d, 6);
    reply("3+101=0=5");  // only that one was swallowed
    EXPECT_EQ(rowIds(*d), Strings{"101*@0"});
}

// Going straight to the private page holds back the world-boss request. Closing the window sets
// the flag again, so the next normal opening sends it.
TEST_F(BossWindow, IntoPrivateSkipsTheWorldListUntilClosed) {
    bossChallengeDialog::intoPrivate();
    const auto d = bossChallengeDialog::instance();
    settle(d);
    EXPECT_EQ(calls(), Strings{"ruchangfuben_shuju(bossChallengeDialog`2,1,1)"});
    EXPECT_EQ(d->tabtype, 1);
    d->Close();
    EXPECT_TRUE(bossChallengeDialog::m_bIsSendGuaiWuSiWang);
    EXPECT_FALSE(BossStandAtlas::atlas());
    open();
    EXPECT_EQ(calls(), Strings{"guaiwusiwang_huoqu(bossChallengeDialog`3,1)"});
}

TEST_F(BossWindow, TheFigureByItsTableRow) {
    const auto d = open();
    const auto frame = d->getPanel(154);
    // Figure 20 has anchors and a scale.
    reply("3+101=0=5");
    EXPECT_EQ(rowIds(*d), Strings{"101*@0"});
    EXPECT_DOUBLE_EQ(d->_bossMc->scaleX(), 1.2);
    // The anchor is a point of the unscaled figure, so it is scaled too: the figure starts 1.2 *
    // 90 = 108 left of the frame's middle and 1.2 * 200 = 240 above its bottom edge.
    EXPECT_DOUBLE_EQ(d->_bossMc->x(), frame->width() * 0.5 - 1.2 * 90);
    EXPECT_DOUBLE_EQ(d->_bossMc->y(), frame->height() - 1.2 * 200);
    // Figure 26 has neither: the default scale, centred on its first frame (240 x 260).
    tab(d, 7);
    reply("3+102=600=6");
    EXPECT_DOUBLE_EQ(d->_bossMc->scaleX(), 1.5);
    // Half of the scaled first frame is taken off the frame's centre: 240 * 1.5 / 2 = 180 across
    // and 260 * 1.5 / 2 = 195 down.
    EXPECT_DOUBLE_EQ(d->_bossMc->x(), -0.5 * 240 * 1.5 + 0.5 * frame->width());
    EXPECT_DOUBLE_EQ(d->_bossMc->y(), -0.5 * 260 * 1.5 + 0.5 * frame->height());
    EXPECT_TRUE(d->_bossMc->running());
}

TEST_F(BossWindow, AFigureChosenBeforeTheAtlasArrivesIsDrawnThen) {
    ui::lua::LuaScript::script("opendialog`bossChallengeDialog");
    const auto d = bossChallengeDialog::instance();
    // Without this the atlas might already be there, and the test would not reach the case it is
    // about.
    ASSERT_TRUE(BossStandAtlas::loading());
    reply("3+101=0=5");
    // The choice is recorded at once; the drops and the figure follow when the atlas arrives.
    EXPECT_EQ(d->mbossid, 101);
    EXPECT_TRUE(drops(*d).empty());  // not yet
    settle(d);
    EXPECT_EQ(drops(*d), (Strings{"18@0", "19@96"}));
    EXPECT_DOUBLE_EQ(d->_bossMc->scaleX(), 1.2);
}

TEST_F(BossWindow, AWindowClosedBeforeItsFiguresArriveLeavesNoAtlas) {
    ui::lua::LuaScript::script("opendialog`bossChallengeDialog");
    ASSERT_TRUE(BossStandAtlas::loading());
    bossChallengeDialog::instance()->Close();
    // The window is gone, so only the end of the loading is waited for. The atlas that arrives
    // late must not be kept.
    settle(nullptr);
    EXPECT_FALSE(BossStandAtlas::atlas());
    EXPECT_FALSE(bossChallengeDialog::instance());
}

// The click does not leave the locked tab selected, and the page stays on the live bosses.
TEST_F(BossWindow, TheLockedPointsTabSaysItIsNotOpen) {
    const auto d = open();
    d->getTabButton(117)->onClick();
    EXPECT_FALSE(d->getTabButton(117)->isSelected());
    EXPECT_EQ(d->tabtype, 2);
    // Tab 9 only switches the pages.
    d->getTabButton(9)->onClick();
    EXPECT_TRUE(d->getPanel(10)->visible());
    EXPECT_FALSE(d->getPanel(11)->visible());
    EXPECT_FALSE(d->getPanel(154)->visible());
    EXPECT_EQ(d->tabtype, 2);
}

TEST_F(BossWindow, TheHiddenButtonsGoTakeTheAwardAndSweep) {
    const auto d = open();
    // True only when all three buttons are hidden.
    const auto hidden = [&] {
        for (const int id : {57, 69, 70})
            if (d->getButton(id)->visible()) return false;
        return true;
    };
    EXPECT_TRUE(hidden());
    // Shown by hand, each path hides them again: a tab, a boss chosen, an attempts reply.
    const auto showAll = [&] {
        for (const int id : {57, 69, 70}) d->getButton(id)->setVisible(true);
    };
    showAll();
    tab(d, 8);
    EXPECT_TRUE(hidden());
    d->getButton(57)->setVisible(false);
    d->getButton(69)->setVisible(true);
    rows(*d)[1]->m_cBtn->dispatchEventWith("triggered");
    EXPECT_TRUE(hidden());
    d->getButton(70)->setVisible(true);
    reply("2+1+0+3+0");
    EXPECT_TRUE(hidden());

    calls();
    d->getButton(69)->setVisible(true);
    // The button hides itself when clicked. Both calls below carry 2 and 1, the number and type of
    // the boss chosen from row 1.
    d->getButton(69)->onClick();
    EXPECT_FALSE(d->getButton(69)->visible());
    d->getButton(70)->onClick();
    EXPECT_EQ(calls(), (Strings{"richangfuben_tongguanjianglilingqu(2,1,fboverDialog`100)", "richangfuben_daodang(2,1)"}));

    // The go-to button: the boss's map at cell 30, 30 unless the player is there; closed always.
    tab(d, 6);
    reply("3+101=0=5");
    // The player already stands on the boss's map, so no travel is asked for. The travel text is
    // static and keeps its last value, so it is cleared first to make the empty result mean
    // something.
    gamemap::getme()->m_nMapID = 5;
    ui::lua::LuaScript::flynpc.clear();
    d->getButton(57)->onClick();
    EXPECT_FALSE(bossChallengeDialog::instance());
    EXPECT_EQ(ui::lua::LuaScript::flynpc, "");
    // The click closed the first window, so a new one is needed for the case of a different map.
    const auto again = open();
    reply("3+101=0=5");
    gamemap::getme()->m_nMapID = 9;
    again->getButton(57)->onClick();
    EXPECT_FALSE(bossChallengeDialog::instance());
    EXPECT_EQ(ui::lua::LuaScript::flynpc, "findpoint`5`30`30");
}

}  // namespace
