// The offline hang-up window on the shell's headless stage with the kit's layout, map table and
// texts: the map list and the chosen map's drops, the server's answers, the battle log, the buff
// times, the two item rows, the buttons, closing, and the return to the server list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Game/ShellFixture.h"
#include "Kelb_Main.h"
#include "StructDefines/stBuffInfo.h"
#include "StructDefines/stItem.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3TouchSheet.h"
#include "creatures/MainPlayer.h"
#include "gamemap.h"
#include "mydb_gamecfg.h"
#include "rt/Array.h"
#include "rt/ByteArray.h"
#include "rt/Clock.h"
#include "rt/FakeClock.h"
#include "rt/Random.h"
#include "starling/events/Event.h"
#include "starling/utils/HashMap.h"
#include "support/HudLayout.h"
#include "support/KitTexts.h"
#include "support/ScriptCalls.h"
#include "ui/alertdialogmanager.h"
#include "ui/bag.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/login/NewselectserverDialog.h"
#include "ui/offline/offlinecell.h"
#include "ui/offline/offlinedialog.h"
#include "ui/vip/vipDialog.h"

namespace {

using ui::offline::offlinecell;
using ui::offline::offlinedialog;
using Strings = std::vector<std::string>;

const char* kItems =
    "id,name,type,job,sex,icon,namecolor\n"
    "3,小红药,1,0,0,1,0\n"
    "4,小红药包,1,0,0,2,0\n"
    "11,中红药,1,0,0,1,0\n"
    "16,大红药,1,0,0,1,0\n"
    "17,大红药包,1,0,0,2,0\n"
    "30,赤炎战甲,2,0,0,3,6\n"
    "31,青铜头盔,2,0,0,3,3\n"
    "32,经验符,1,0,0,4,2\n"
    "33,双倍经验丹,1,0,0,4,3\n"
    "40,铁矿,1,0,0,1,0\n"
    "101,幽冥斗笠,2,0,0,3,0\n"
    "102,幽冥头巾,2,0,0,3,0\n";

constexpr const char* kIdle = "1+0+2+32,420000+33,800000";

class Offline : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        loadKit({"ui_base", "ui_control", "ui_offline", "ui_alert", "itemicons"}, {"adobeblack"});
        testsupport::installHudLayout(dir);
        testsupport::installKitLayout(dir, "offlinedialog");
        shelltest::loadTable(dir, "clientdb_offline_info", testsupport::hudKitSource("assets/tables/clientdb_offline_info.csv"));
        shelltest::loadTable(dir, "mydb_monster_tbl", testsupport::hudKitSource("assets/tables/mydb_monster_tbl.csv"));
        startGameWithItems(kItems);
        if (auto d = ui::login::NewselectserverDialog::instance()) d->Close();
        testsupport::installKitTexts({"offline.json"});
        Kelb_Main::ClientMapchangeComplete = true;
        mp = Game::mainPlayer();
        mp->m_nJob = 2;
        hud = ui::control::getme();
        hud->oldnum = 1000;
        rt::Random::global().seed(7);
        testsupport::forgetScriptCalls();
    }
    void TearDown() override {
        ui::alertdialogmanager::close();
        rt::Random::global().clearScript();
        if (auto d = offlinedialog::instance()) d->Close();
        Shell::TearDown();
    }

    std::shared_ptr<offlinedialog> window() {
        auto d = offlinedialog::getme();
        for (int i = 0; i < 50 && !d->nComplete; ++i) stage.frame();
        d->setVisible(true);
        return d;
    }
    static Strings calls() { return testsupport::sentScriptCalls(); }
    static bool shown(const offlinedialog& d, int id) { return d.getComponent(id) && d.getComponent(id)->visible(); }
    // The ids shown among these.
    static std::vector<int> shownOf(const offlinedialog& d, std::initializer_list<int> ids) {
        std::vector<int> out;
        for (int id : ids)
            if (shown(d, id)) out.push_back(id);
        return out;
    }
    static std::vector<std::shared_ptr<offlinecell>> rows(const offlinedialog& d) {
        std::vector<std::shared_ptr<offlinecell>> out;
        const auto sheet = d.getTouchSheet(offlinedialog::kMapList);
        for (int i = 0; sheet && i < sheet->getContentNumChild(); ++i)
            if (auto c = std::dynamic_pointer_cast<offlinecell>(sheet->getContentChild(i))) out.push_back(c);
        return out;
    }
    static Strings cells(const std::shared_ptr<component::K3Panel>& p) {
        Strings out;
        for (int i = 0; p && i < p->numChildren(); ++i)
            if (auto c = std::dynamic_pointer_cast<ui::item::itembox>(p->getChildAt(i)))
                out.push_back(std::to_string(c->m_nItemId) + "x" + std::to_string(c->m_nCount) + "@" + std::to_string(int(c->x())) +
                              "," + std::to_string(int(c->y())));
        return out;
    }
    static Strings rewards(const offlinedialog& d) {
        Strings out;
        for (const auto& c : d.ibolst) out.push_back(std::to_string(c->m_nItemId) + "x" + std::to_string(c->m_nCount));
        return out;
    }
    static void tap(const std::shared_ptr<offlinecell>& row) {
        row->dispatchEventWith(starling::events::Event::TRIGGERED, false);
    }
    static void giveItem(int id, int count) {
        auto item = std::make_shared<StructDefines::stItem>();
        item->dwBaseID = id;
        auto key = std::make_shared<rt::ByteArray>();
        key->writeInt64(id);
        item->setI64ItemID(key);
        item->setCount(count);
        item->ItemBase = std::make_shared<StructDefines::stItemBase>();
        ui::bag::m_cAllItemMap->setItem(item);
    }
    void giveBuff(int id, int seconds, int startedAgoMs) {
        auto b = std::make_shared<StructDefines::stBuffInfo>();
        b->nBuffID = id;
        b->nBuffTime = seconds;
        b->nBuffStartTime = rt::getTimer() - startedAgoMs;
        mp->m_BuffMap->put(rt::Value(id), rt::Value(b));
    }
    void seconds(double s) { stage.frames(static_cast<int>(s * 10), 100); }
    std::string log(const offlinedialog& d) const { return d.getLabel(offlinedialog::kLog)->text(); }

    std::shared_ptr<creatures::MainPlayer> mp;
    std::shared_ptr<ui::control> hud;
};

// ---- the map list ----

TEST_F(Offline, TheListShowsEveryMapAndChoosingOneShowsItsDropsThreeToARow) {
    const auto d = window();
    const auto list = rows(*d);
    ASSERT_EQ(list.size(), 3u);
    for (size_t k = 0; k < list.size(); ++k) EXPECT_EQ(list[k]->y(), 82.0 * double(k));
    EXPECT_TRUE(list[0]->btn->isSelected());
    EXPECT_FALSE(list[0]->lab->touchable());
    EXPECT_EQ(list[0]->lab->text(), "青石城郊<br>（1-30级）");
    EXPECT_EQ(d->cur_gjData, list[0]->Odata);
    EXPECT_EQ(d->getLabel(offlinedialog::kMapTitle)->text(), "青石城郊");
    EXPECT_EQ(cells(d->getPanel(offlinedialog::kDrops)), (Strings{"3x1@0,0", "4x1@90,0", "30x1@180,0"}));

    tap(list[1]);
    EXPECT_FALSE(list[0]->btn->isSelected());
    EXPECT_TRUE(list[1]->btn->isSelected());
    EXPECT_EQ(d->curllstcell, list[1]);
    EXPECT_EQ(d->getLabel(offlinedialog::kMapTitle)->text(), "骷髅洞窟");
    EXPECT_EQ(d->getLabel(offlinedialog::kDescription)->text(), "<font color='#eadf9d'>骷髅兵</font>与野猪王出没的洞窟，掉落丰富。");
    EXPECT_EQ(cells(d->getPanel(offlinedialog::kDrops)),
              (Strings{"3x1@0,0", "4x1@90,0", "11x1@180,0", "16x1@0,90", "17x1@90,90", "30x1@180,90", "31x1@0,180"}));
    // The row's monsters, as the log reads them.
    ASSERT_TRUE(d->cur_gjData->get("ids").isArray());
    EXPECT_EQ(d->cur_gjData->get("ids").asArray()->length(), 3u);

    // The item page shows until a map is chosen again.
    d->getButton(offlinedialog::kPageButton)->onClick();
    EXPECT_TRUE(shown(*d, offlinedialog::kItemPage));
    EXPECT_FALSE(shown(*d, offlinedialog::kMapPage));
    tap(list[2]);
    EXPECT_FALSE(shown(*d, offlinedialog::kItemPage));
    EXPECT_TRUE(shown(*d, offlinedialog::kMapPage));
    EXPECT_EQ(cells(d->getPanel(offlinedialog::kDrops)), Strings{"40x1@0,0"});
}

TEST_F(Offline, AnEmptyMapTableGivesNoRowsNoMapAndAStartThatSendsNothing) {
    mydb_gamecfg::mydb_offline_array = std::make_shared<mydb_gamecfg::Rows>();
    const auto d = window();
    EXPECT_TRUE(rows(*d).empty());
    EXPECT_FALSE(d->cur_gjData);
    EXPECT_EQ(d->ibolst.size(), 3u) << "the reward cells are there all the same";
    d->getButton(offlinedialog::kStartButton)->onClick();
    EXPECT_TRUE(calls().empty());
}

TEST_F(Offline, WhileRunningATapOnAnotherRowChangesNothing) {
    const auto d = window();
    d->OnScriptMsg({"2"});
    const auto list = rows(*d);
    tap(list[1]);
    EXPECT_TRUE(list[0]->btn->isSelected());
    EXPECT_FALSE(list[1]->btn->isSelected());
    EXPECT_EQ(d->cur_gjData, list[0]->Odata);
    EXPECT_EQ(cells(d->getPanel(offlinedialog::kDrops)).size(), 3u);
}

// ---- answers ----

TEST_F(Offline, TheStateAnswerShowsItsStateVipAndPrices) {
    const auto d = window();
    using O = offlinedialog;
    const std::initializer_list<int> parts = {O::kStartPanel, O::kIdleLabel, O::kStateLabel, O::kRewardsLabel, O::kStopButton,
                                              O::kLeaveButton, O::kClaimButton};
    const struct {
        const char* answer;
        bool running;
        int type;
        std::vector<int> shown;
    } states[] = {
        {"1+1+2+32,1+33,2", true, 1, {O::kStateLabel, O::kStopButton, O::kLeaveButton}},
        {"1+2+2+32,1+33,2", false, 2, {O::kRewardsLabel, O::kClaimButton}},
        // Idle leaves the claim button as it was (here shown, from the state before).
        {"1+0+2+32,1+33,2", false, 0, {O::kStartPanel, O::kIdleLabel, O::kStateLabel, O::kClaimButton}},
        {"1+7+2+32,1+33,2", false, 0, {O::kStartPanel, O::kIdleLabel, O::kStateLabel, O::kClaimButton}},  // unknown: unchanged
    };
    for (const auto& s : states) {
        d->OnScriptMsg({s.answer});
        EXPECT_EQ(d->cur_status, s.running) << s.answer;
        EXPECT_EQ(d->Gj_param_type, s.type) << s.answer;
        EXPECT_EQ(shownOf(*d, parts), s.shown) << s.answer;
    }
    const struct {
        const char* vip;
        std::vector<int> shown;
    } vips[] = {{"0", {O::kVipBonusButton}}, {"2", {O::kBecomeVipButton}}, {"1", {O::kVipNote}}, {"", {O::kVipNote}}};
    for (const auto& v : vips) {
        d->OnScriptMsg({std::string("1+0+") + v.vip + "+32,1+33,2"});
        EXPECT_EQ(shownOf(*d, {O::kVipBonusButton, O::kBecomeVipButton, O::kVipNote}), v.shown) << v.vip;
    }
    // Prices: a pair needs its ","; a missing part reads 0.
    const struct {
        const char* answer;
        int id1, price1, id2, price2;
    } prices[] = {{kIdle, 32, 420000, 33, 800000}, {"1+0+2+34,5", 34, 5, 0, 0}, {"1+0+2+35+36,x", 35, 0, 36, 0}};
    for (const auto& p : prices) {
        d->OnScriptMsg({p.answer});
        EXPECT_EQ(d->buyitemid1, p.id1) << p.answer;
        EXPECT_EQ(d->buyitemnees1, p.price1) << p.answer;
        EXPECT_EQ(d->buyitemid2, p.id2) << p.answer;
        EXPECT_EQ(d->buyitemnees2, p.price2) << p.answer;
    }
    // Other numbers change nothing.
    d->OnScriptMsg({"6+1+1"});
    d->OnScriptMsg({""});
    EXPECT_EQ(d->buyitemid1, 35);
    EXPECT_TRUE(calls().empty());
}

TEST_F(Offline, StartStopAndClaimSendTheirCallsAndTheirAnswersSetTheState) {
    const auto d = window();
    d->OnScriptMsg({kIdle});
    tap(rows(*d)[1]);
    d->getButton(offlinedialog::kStartButton)->onClick();
    EXPECT_EQ(calls(), Strings{"StartGuaJi(offlinedialog`2,2)"});
    d->OnScriptMsg({"2"});
    EXPECT_TRUE(d->cur_status);
    EXPECT_EQ(d->openTime, static_cast<double>(rt::nowMs64()));
    EXPECT_EQ(shownOf(*d, {offlinedialog::kStartPanel, offlinedialog::kStopButton, offlinedialog::kLeaveButton}),
              (std::vector<int>{offlinedialog::kStopButton, offlinedialog::kLeaveButton}));
    testsupport::forgetScriptCalls();
    d->getButton(offlinedialog::kStopButton)->onClick();
    d->OnScriptMsg({"3"});
    EXPECT_EQ(calls(), (Strings{"StopOfflineGuaJi(offlinedialog`3)", "OpenOfflineGuaJiView(offlinedialog`1)"}));
    EXPECT_FALSE(d->cur_status);
    EXPECT_EQ(d->openTime, -1);
    testsupport::forgetScriptCalls();
    d->OnScriptMsg({"1+2+2+32,1+33,2"});
    d->getButton(offlinedialog::kClaimButton)->onClick();
    d->OnScriptMsg({"4"});
    EXPECT_EQ(calls(), (Strings{"GetOfflineExpItem(offlinedialog`4)", "OpenOfflineGuaJiView(offlinedialog`1)"}));
    EXPECT_TRUE(shown(*d, offlinedialog::kStartPanel));
    EXPECT_TRUE(shown(*d, offlinedialog::kIdleLabel));
    EXPECT_FALSE(shown(*d, offlinedialog::kRewardsLabel));
}

TEST_F(Offline, ABattleResultFillsAtMostThreeRewardCellsAndPicksTheLogsMonster) {
    const auto d = window();
    const struct {
        const char* answer;
        Strings cells;
    } cases[] = {
        {"99+胜利+<i id='3' co='2'/>-<i id='4' co='5'/>", {"3x2", "4x5", "0x0"}},
        {"99+再胜+<i id='11' co='1'/>-<i id='16' co='1'/>-<i id='17' co='3'/>-<i id='30' co='1'/>", {"11x1", "16x1", "17x3"}},
        {"99+坏+<i id='40'-<<<", {"11x1", "16x1", "17x3"}},  // nothing readable: the cells keep theirs
    };
    for (const auto& c : cases) {
        d->OnScriptMsg({c.answer});
        EXPECT_EQ(rewards(*d), c.cells) << c.answer;
    }
    EXPECT_EQ(d->getLabel(offlinedialog::kResultLabel)->text(), "坏");

    // The monster: a random one of the chosen map's; the next result names it in the log.
    tap(rows(*d)[1]);
    rt::Random::global().script({0.99});
    d->OnScriptMsg({"99+x+"});
    EXPECT_EQ(d->cur_monName, "骷髅将军");
    EXPECT_EQ(d->cur_monType, 400);
    d->msglst.clear();
    d->OnScriptMsg({"99+x+"});
    EXPECT_EQ(d->msglst.size(), 1u);
    EXPECT_EQ(d->msglst.back(), "击败了<font color='#ff3300'>骷髅将军</font>，获得了奖励");
}

TEST_F(Offline, ABattleResultWithoutAMapOrAMonsterNameAddsNoLine) {
    // The map without monsters: its monster has no name, and no line comes of it.
    const auto d = window();
    tap(rows(*d)[2]);
    d->OnScriptMsg({"99+x+"});
    d->OnScriptMsg({"99+x+"});
    EXPECT_EQ(d->cur_monName, "");
    EXPECT_EQ(d->cur_monType, 0);
    EXPECT_TRUE(d->msglst.empty());
    d->Close();
    // No map chosen: the monster stays as it was.
    mydb_gamecfg::mydb_offline_array = std::make_shared<mydb_gamecfg::Rows>();
    const auto e = window();
    e->OnScriptMsg({"99+x+"});
    EXPECT_EQ(e->cur_monName, "");
    EXPECT_EQ(e->cur_monType, 100);
    EXPECT_TRUE(e->msglst.empty());
}

// ---- the log and the tick ----

TEST_F(Offline, TheLogWritesALineOfThePlayersJobEveryThreeSecondsWhileRunning) {
    const auto d = window();
    tap(rows(*d)[0]);
    rt::Random::global().script({0.0});
    d->OnScriptMsg({"99+x+"});  // the scarecrow, toughness 100
    seconds(4);
    EXPECT_TRUE(d->msglst.empty()) << "not running";
    d->OnScriptMsg({"2"});
    // Rolls: 5 a hit (the job's text: damage 1000 x (1 - 100/1000)), 9 and 10 the other two.
    rt::Random::global().script({0.45, 0.85, 0.95});
    seconds(3.1);
    ASSERT_EQ(d->msglst.size(), 1u);
    EXPECT_EQ(d->steps, 5);
    EXPECT_EQ(d->msglst[0], "你施放火球击中<font color='#ff3300'>稻草人</font>，造成<font color='#eadf9d'>900</font>点伤害");
    EXPECT_EQ(log(*d), d->msglst[0] + "<br>");
    seconds(3.1);
    seconds(3.1);
    ASSERT_EQ(d->msglst.size(), 3u);
    EXPECT_EQ(d->msglst[1], "<font color='#ff3300'>稻草人</font>躲开了你的攻击");
    EXPECT_EQ(d->msglst[2], "<font color='#ff3300'>稻草人</font>向你发起反击，被你挡下");

    // Seven lines at most: the eighth drops the oldest.
    d->msglst.clear();
    for (int i = 1; i <= 8; ++i) d->msgpush("l" + std::to_string(i));
    EXPECT_EQ(d->msglst, (Strings{"l2", "l3", "l4", "l5", "l6", "l7", "l8"}));
    d->showmsgLst();
    EXPECT_EQ(d->getLabel(offlinedialog::kLog)->text(), "l2<br>l3<br>l4<br>l5<br>l6<br>l7<br>l8<br>");
}

TEST_F(Offline, TheBuffLabelsShowTheFirstBuffFoundOrTheirText) {
    const auto d = window();
    const struct {
        std::vector<int> buffs;
        const char* first;
        const char* second;
    } cases[] = {
        {{}, "未使用经验符", "未使用双倍经验"},
        {{6004}, "00:59:59", "未使用双倍经验"},
        {{6008, 6007}, "未使用经验符", "00:59:59"},
        {{6007}, "未使用经验符", "00:59:59"},
        {{6009}, "未使用经验符", "00:59:59"},
    };
    for (const auto& c : cases) {
        mp->m_BuffMap->clear();
        for (int id : c.buffs) giveBuff(id, 3600, 0);
        seconds(2.1);  // a refresh needs more than a second since the last: every other tick
        EXPECT_EQ(d->getLabel(offlinedialog::kBuff1Label)->text(), c.first) << c.buffs.size();
        EXPECT_EQ(d->getLabel(offlinedialog::kBuff2Label)->text(), c.second) << c.buffs.size();
    }
    // 6009 before 6008; a buff run out shows zero.
    mp->m_BuffMap->clear();
    giveBuff(6008, 7200, 0);
    giveBuff(6009, 10, 20000);
    seconds(2.1);
    EXPECT_EQ(d->getLabel(offlinedialog::kBuff2Label)->text(), "00:00:00");
    EXPECT_LT(d->cur_show2, 0);
    const struct {
        double ms;
        const char* text;
    } times[] = {{3723000, "01:02:03"}, {360000000, "100:00:00"}, {-5, "00:00:00"}, {999, "00:00:00"}};
    for (const auto& t : times) EXPECT_EQ(offlinedialog::timeFormate(t.ms), t.text) << t.ms;
}

TEST_F(Offline, SixtySecondsAfterTheStartTheClientGoesToTheServerListUnlessDisarmed) {
    // Stopped, left by the leave button, or let run (also across the wrap of getTimer()).
    const struct {
        const char* how;
        bool returns;
    } cases[] = {{"stop", false}, {"leave", true}, {"run", true}, {"run across the wrap", true}};
    for (const auto& c : cases) {
        Kelb_Main::g_gameProc = Kelb_Main::PROG_GAME;
        if (std::string(c.how) == "run across the wrap") {
            stage.driver().clock().set(rt::FakeClock::kNearWrap - 30000);
            stage.frames(2);
        }
        const auto d = window();
        d->OnScriptMsg({"2"});
        seconds(30);
        if (std::string(c.how) == "stop") d->OnScriptMsg({"3"});
        if (std::string(c.how) == "leave") {
            d->getButton(offlinedialog::kLeaveButton)->onClick();
            ASSERT_TRUE(ui::alertdialogmanager::current()) << c.how;
            ui::alertdialogmanager::cancel();
            EXPECT_TRUE(offlinedialog::instance()) << "cancelled: nothing happens";
            EXPECT_EQ(Kelb_Main::g_gameProc, Kelb_Main::PROG_GAME);
            d->getButton(offlinedialog::kLeaveButton)->onClick();
            ui::alertdialogmanager::pressButton(1);
            EXPECT_FALSE(offlinedialog::instance()) << c.how;
            EXPECT_EQ(Kelb_Main::g_gameProc, Kelb_Main::PROG_LOGIN) << c.how;
            continue;
        }
        seconds(29);
        EXPECT_TRUE(offlinedialog::instance()) << c.how;
        seconds(2);
        EXPECT_EQ(!offlinedialog::instance(), c.returns) << c.how;
        EXPECT_EQ(Kelb_Main::g_gameProc == Kelb_Main::PROG_LOGIN, c.returns) << c.how;
        if (auto left = offlinedialog::instance()) left->Close();
    }
    EXPECT_LT(rt::getTimer(), 0) << "the clock has wrapped";
}

// ---- the item rows ----

TEST_F(Offline, AnItemRowUsesAHeldItemAndBuysOneNotHeld) {
    giveItem(32, 1);
    const auto d = window();
    const auto row1 = d->useitem_panel1, row2 = d->useitem_panel2;
    ASSERT_TRUE(row1 && row2);
    EXPECT_EQ(row2->y(), 175);
    EXPECT_EQ(row1->getLabel(offlinedialog::kRowName)->text(), "经验符");
    EXPECT_EQ(row1->getLabel(offlinedialog::kRowName)->textColor(), mydb_gamecfg::mydb_item_base_map_get(32)->namecolor);
    EXPECT_EQ(cells(row1->getPanel(offlinedialog::kRowCell)), Strings{"32x0@0,0"});
    const struct {
        std::shared_ptr<component::K3Panel> row;
        const char* count;
        bool held;
        const char* caption;
        const char* call;
    } cases[] = {{row1, "1", true, "使用", "BuyDoubleExp(offlinedialog`5,32,1)"},
                 {row2, "800000", false, "购买", "BuyDoubleExp(offlinedialog`5,33,2)"}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.row->getLabel(offlinedialog::kRowCount)->text(), c.count);
        EXPECT_EQ(c.row->getLabel(offlinedialog::kRowHeld)->visible(), c.held);
        EXPECT_EQ(c.row->getPanel(offlinedialog::kRowPrice)->visible(), !c.held);
        EXPECT_EQ(c.row->getButton(offlinedialog::kRowButton)->text(), c.caption);
        testsupport::forgetScriptCalls();
        c.row->getButton(offlinedialog::kRowButton)->onClick();
        EXPECT_EQ(calls(), Strings{c.call});
    }
    // The item used up: answer 5 counts again and the row buys at the price of answer 1.
    ui::bag::m_cAllItemMap->clearItems();
    d->OnScriptMsg({"1+0+2+32,500+33,800000"});
    EXPECT_EQ(row1->getLabel(offlinedialog::kRowCount)->text(), "1") << "answer 1 counts nothing";
    d->OnScriptMsg({"5"});
    EXPECT_EQ(row1->getLabel(offlinedialog::kRowCount)->text(), "500");
    EXPECT_EQ(row1->getButton(offlinedialog::kRowButton)->text(), "购买");
    testsupport::forgetScriptCalls();
    row1->getButton(offlinedialog::kRowButton)->onClick();
    EXPECT_EQ(calls(), Strings{"BuyDoubleExp(offlinedialog`5,32,2)"});
    // The rows are built once: another id changes the call, not the row's cell.
    d->OnScriptMsg({"1+0+2+40,9+33,800000"});
    d->OnScriptMsg({"5"});
    testsupport::forgetScriptCalls();
    row1->getButton(offlinedialog::kRowButton)->onClick();
    EXPECT_EQ(calls(), Strings{"BuyDoubleExp(offlinedialog`5,40,2)"});
    EXPECT_EQ(cells(row1->getPanel(offlinedialog::kRowCell)), Strings{"32x0@0,0"});
}

TEST_F(Offline, WithoutTheItemRow1ShowsThePriceUntilAnswerOne) {
    const auto d = window();
    EXPECT_EQ(d->useitem_panel1->getLabel(offlinedialog::kRowCount)->text(), "420000");
    EXPECT_TRUE(d->useitem_panel1->getPanel(offlinedialog::kRowPrice)->visible());
    EXPECT_FALSE(d->p1tyep);
}

// ---- VIP ----

TEST_F(Offline, TheVipBonusRefreshesTheWindowASecondLaterEvenWhenItHasClosed) {
    for (bool close : {false, true}) {
        const auto d = window();
        testsupport::forgetScriptCalls();
        d->getButton(offlinedialog::kVipBonusButton)->onClick();
        EXPECT_EQ(calls(), Strings{"vip_shuangbeilingqu()"});
        if (close) d->onClose();
        seconds(1.2);
        EXPECT_EQ(calls().back(), "OpenOfflineGuaJiView(offlinedialog`1)") << close;
        if (auto left = offlinedialog::instance()) left->Close();
    }
}

TEST_F(Offline, BecomingVipOpensTheVipWindowUnlessTheMapForbidsIt) {
    testsupport::installKitLayout(dir, "vip");
    const auto d = window();
    gamemap::getme()->m_shieldFun = {std::to_string(gamemap::getme()->m_nMapID)};
    d->getButton(offlinedialog::kBecomeVipButton)->onClick();
    EXPECT_FALSE(ui::vip::vipDialog::instance());
    EXPECT_TRUE(calls().empty());
    gamemap::getme()->m_shieldFun.clear();
    d->getButton(offlinedialog::kBecomeVipButton)->onClick();
    EXPECT_TRUE(ui::vip::vipDialog::instance());
    EXPECT_TRUE(ui::control::showBGPanel);
    EXPECT_EQ(calls(), Strings{"vip_dengjijianglilingqu(vipDialog`1,0)"});
    ui::vip::vipDialog::getme()->Close();
}

// ---- closing ----

TEST_F(Offline, ClosingAsksWhileRunningOrWithRewardsAndSendsItsCalls) {
    const struct {
        const char* state;
        bool asks;
        bool confirm;
        Strings calls;
        bool closes;
    } cases[] = {
        {kIdle, false, false, {"mianbanOpenOrClose(0)"}, true},
        {"1+1+2+32,1+33,2", true, false, {}, false},
        {"1+1+2+32,1+33,2", true, true, {"StopOfflineGuaJi(offlinedialog1`3)", "mianbanOpenOrClose(0)"}, true},
        {"1+2+2+32,1+33,2", true, true, {"GetOfflineExpItem(offlinedialog12`4)", "mianbanOpenOrClose(0)"}, true},
    };
    for (const auto& c : cases) {
        const auto d = window();
        hud->setBGpanelVisible(true);
        d->OnScriptMsg({c.state});
        d->msgpush("line");
        testsupport::forgetScriptCalls();
        d->onClose();
        EXPECT_EQ(static_cast<bool>(ui::alertdialogmanager::current()), c.asks) << c.state;
        if (c.asks) {
            const auto asked = ui::alertdialogmanager::current()->title;
            EXPECT_EQ(asked, std::string(c.state).substr(0, 3) == "1+1" ? "正在离线挂机，关闭窗口将停止挂机，确定关闭吗？"
                                                                          : "离线挂机已结束，关闭窗口将领取奖励");
            if (c.confirm) {
                ui::alertdialogmanager::pressButton(1);
            } else {
                ui::alertdialogmanager::cancel();
            }
        }
        EXPECT_EQ(calls(), c.calls) << c.state;
        EXPECT_EQ(!offlinedialog::instance(), c.closes) << c.state;
        if (c.closes) {
            EXPECT_TRUE(d->msglst.empty());
            EXPECT_FALSE(ui::control::showBGPanel);
        } else {
            EXPECT_TRUE(d->cur_status) << "cancelled: still running";
            d->Close();
        }
    }
}

TEST_F(Offline, TheWindowsTickEndsWithIt) {
    auto* s = starling::core::Starling::current();
    const auto d = window();
    const auto tick = rt::fn(d.get(), &offlinedialog::onupdate);
    EXPECT_TRUE(s->hasStageEnterFrameListener(tick));
    d->OnScriptMsg({"2"});
    d->Close();
    EXPECT_FALSE(s->hasStageEnterFrameListener(tick));
    seconds(61);
    EXPECT_EQ(Kelb_Main::g_gameProc, Kelb_Main::PROG_GAME) << "no return without the window";
}

TEST_F(Offline, TheWindowAsDrawn) {
    const auto d = window();
    d->OnScriptMsg({kIdle});
    tap(rows(*d)[1]);
    stage.frames(3);
    EXPECT_TRUE(stage.matchesReference("offline_idle"));
    rt::Random::global().script({0.0, 0.45});
    d->OnScriptMsg({"99+获得经验12000+<i id='3' co='2'/>-<i id='4' co='5'/>"});
    d->OnScriptMsg({"2"});
    for (int i = 0; i < 3; ++i) d->msgpush("你施放火球击中<font color='#ff3300'>骷髅兵</font>，造成<font color='#eadf9d'>800</font>点伤害");
    seconds(3.1);
    EXPECT_TRUE(stage.matchesReference("offline_running"));
}

}  // namespace
