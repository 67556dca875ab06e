// The NPC windows on the shell's headless stage with the kit's layouts and texts: the teleporter's
// destination grid, fixed and hang-up buttons and its travel flag; the activity exchange window's
// calls, replies, slide and distance check; the grow-stronger guide on the main screen's quest tab.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CreatureManager.h"
#include "Game.h"
#include "Game/ShellFixture.h"
#include "Kelb_Main.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3Tab.h"
#include "component/K3TouchSheet.h"
#include "creatures/MainPlayer.h"
#include "creatures/NPC.h"
#include "questMsg/StrongerGuidePanel.h"
#include "questMsg/npcdialog.h"
#include "questMsg/transfermanDialog.h"
#include "starling/events/Event.h"
#include "support/HudLayout.h"
#include "support/KitTexts.h"
#include "support/questMsg/TeleporterGrid.h"
#include "support/ScriptCalls.h"
#include "support/Wait.h"
#include "ui/alertdialogmanager.h"
#include "ui/character/lymg_npcDialog.h"
#include "ui/control.h"
#include "ui/forging/forgingDialog.h"
#include "ui/login/NewselectserverDialog.h"
#include "ui/treasure/treasuredialog.h"

namespace {

using questtest::gridButton;
using questMsg::StrongerGuidePanel;
using questMsg::transfermanDialog;
using ui::character::lymg_npcDialog;

// Items 3 and 4 have names here. The exchange replies also use 998 and 999, which are left out on
// purpose so that the window has to fall back to its "unknown" texts.
const char* kItems =
    "id,name,type,job,sex,icon\n"
    "3,药水,1,0,0,1\n"
    "4,卷轴,1,0,0,2\n";

class NpcWindows : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        loadKit({"ui_base", "ui_control", "ui_npcwin"}, {"adobeblack"});
        testsupport::installHudLayout(dir);
        for (const char* layout : {"transferm", "ui_lymg_npc", "forging"}) testsupport::installKitLayout(dir, layout);
        startGameWithItems(kItems);
        // In the game the login screen has closed.
        if (auto d = ui::login::NewselectserverDialog::instance()) d->Close();
        // The texts arrive after the game has started, so anything built from texts during the
        // start is still without them; guide() below reads its rows again for this reason.
        testsupport::installKitTexts({"npcwin.json"});
        Kelb_Main::ClientMapchangeComplete = true;
        mp = Game::mainPlayer();
        // Level 25 lies between the guide's rows: those of levels 1 and 20 are shown and the third
        // is held back. The guide test counts on this number.
        mp->set_m_nLevel(25);
        mp->set_m_nNewMapX(20);
        mp->set_m_nNewMapY(20);
        hud = ui::control::getme();
        // This comes last because starting the game may already have recorded script calls, and
        // the tests below compare the whole list or expect it to be empty.
        testsupport::forgetScriptCalls();
    }
    void TearDown() override {
        // The alert is reached through static functions and does not belong to the fixture, so one
        // left open by a test would still be there for the next.
        ui::alertdialogmanager::close();
        Shell::TearDown();
    }

    // Fetches the window and runs frames until its layout is complete or the wait budget is used
    // up. The outcome of the wait is not handed on, so a test that depends on the layout has to
    // check nComplete or something built from it.
    template <class D>
    std::shared_ptr<D> laidOut() {
        auto d = D::getme();
        testsupport::waitWithin(testsupport::kWaitBudget, [&] { return d->nComplete; }, [&] { stage.frame(); });
        return d;
    }
    // The travel flag is left as the window sets it, which stands for opening it without the NPC;
    // a test that wants another value calls setpayofmoneyTransferman afterwards.
    std::shared_ptr<transfermanDialog> teleporter() {
        auto t = laidOut<transfermanDialog>();
        t->setVisible(true);
        return t;
    }
    static std::vector<std::string> calls() { return testsupport::sentScriptCalls(); }
    // The travel call of a command, as the bridge records it: it ends in ",1" with the flag.
    static bool travelled(const std::string& command, bool flag) {
        // Exactly one call must have been recorded, so callers clear the list before the click.
        // With flag false the test is that the call does not end in ",1)", so a call
        // "xfxmove(...,1)" matches true and fails false.
        const auto c = calls();
        if (c.size() != 1 || c[0].rfind("xfxmove(", 0) != 0) return false;
        return c[0].find(command) != std::string::npos && (c[0].ends_with(",1)") == flag);
    }
    void slide() { stage.frames(20, 20); }  // 400 ms: a slide is over

    std::shared_ptr<creatures::MainPlayer> mp;
    std::shared_ptr<ui::control> hud;
};

// ---- the teleporter ----

TEST_F(NpcWindows, TheTeleporterGridSkipsEmptyAndNamelessEntriesButKeepsTheirCells) {
    const auto t = teleporter();
    ASSERT_TRUE(t->nComplete);
    // "王城,…##集市,…#,…#远郊#林地,…": entries 1 (empty) and 3 (no name) make no button.
    const struct {
        const char* name;
        // The cells follow from the entry's index in rows of four, 257 apart across and 96 down:
        // entry 2 is at 2 * 257 = 514 in the first row, entry 4 starts the second row at 0,96 and
        // entry 5 is at 257,96. Closing up the gaps would move 集市 to 257.
        int x, y;
    } expected[] = {{"王城", 0, 0}, {"集市", 514, 0}, {"远郊", 0, 96}, {"林地", 257, 96}};
    // Four children for six entries: a skipped entry leaves a gap in the grid but no blank button.
    ASSERT_EQ(t->m_cBtnGropPanel->numChildren(), 4);
    for (const auto& e : expected) {
        const auto b = gridButton(*t, e.name);
        ASSERT_TRUE(b) << e.name;
        EXPECT_EQ(b->x(), e.x) << e.name;
        EXPECT_EQ(b->y(), e.y) << e.name;
        EXPECT_EQ(b->width(), transfermanDialog::BTN_WIDTH) << e.name;
    }
    // The hang-up buttons carry their map's name as extended data, so the name is read from there
    // and not from a label.
    EXPECT_EQ(t->getButton(10)->getExtendData().toString(), "挂机地图一");
    EXPECT_EQ(t->getButton(11)->getExtendData().toString(), "挂机地图二");
    EXPECT_FALSE(t->getPanel(15)->touchable());
    EXPECT_TRUE(t->needSpaceClose);
}

TEST_F(NpcWindows, ADestinationTravelsWithTheFlagAndClosesAnEmptyOneKeepsTheWindow) {
    // Each round ends with the window closed, so the second flag value is tested on a newly opened
    // window.
    for (const bool flag : {true, false}) {
        testsupport::forgetScriptCalls();
        const auto t = teleporter();
        t->setpayofmoneyTransferman(flag);
        // The entry without a command has to be clicked first, while the window is open; the next
        // click closes it.
        gridButton(*t, "远郊")->onClick();
        EXPECT_TRUE(calls().empty()) << "an entry without a command sends nothing";
        EXPECT_EQ(transfermanDialog::instance(), t) << "and leaves the window open";
        gridButton(*t, "集市")->onClick();
        EXPECT_TRUE(travelled("findnpc`1001`0`0`", flag)) << flag;
        EXPECT_FALSE(transfermanDialog::instance());
        // The local pointer keeps the window object alive after instance() has let go of it, so
        // its closed state and its emptied grid can still be read.
        EXPECT_TRUE(t->closed());
        EXPECT_EQ(t->m_cBtnGropPanel->numChildren(), 0) << "the grid is disposed with the window";
    }
}

TEST_F(NpcWindows, EveryFixedAndHangUpButtonClosesTheTeleporter) {
    // Buttons 6 to 9 send a travel command with a map and a cell, while 10 and 11 send the hang-up
    // call with 0 and 1, their place among the two hang-up buttons.
    const struct {
        int button;
        std::string call;
    } cases[] = {
        {6, "findpoint`1000`57`35"}, {7, "findpoint`1003`45`45"}, {8, "findpoint`1001`57`39"},
        {9, "findpoint`1002`61`56"}, {10, "guaji_enter(0)"},       {11, "guaji_enter(1)"},
    };
    for (const auto& c : cases) {
        testsupport::forgetScriptCalls();
        const auto t = teleporter();
        t->getButton(c.button)->onClick();
        const auto sent = calls();
        // This has to be an ASSERT: the lines below read sent[0], which does not exist if the
        // button sent nothing.
        ASSERT_EQ(sent.size(), 1u) << c.button;
        EXPECT_NE(sent[0].find(c.call), std::string::npos) << sent[0];
        // The travel form with its trailing flag is checked for buttons 6 to 9 only; the hang-up
        // calls are matched by their text alone.
        if (c.button <= 9) {
            EXPECT_TRUE(travelled(c.call, true)) << "opened without the NPC: true";
        }
        EXPECT_FALSE(transfermanDialog::instance()) << c.button;
    }
}

TEST_F(NpcWindows, TheTeleporterGridAsDrawn) {
    const auto t = teleporter();
    // A fixed place keeps the picture independent of where the window opens.
    t->setPosition(0, 0);
    stage.frames(3);
    EXPECT_TRUE(stage.matchesReference("npc_teleporter_grid"));
}

// ---- the activity exchange window ----

TEST_F(NpcWindows, TheExchangeWindowsCallsFollowItsCurrentType) {
    const auto d = laidOut<lymg_npcDialog>();
    d->setVisible(true);
    EXPECT_TRUE(calls().empty()) << "opening sends nothing";
    // Panel 3 is what the window starts with. Panel 2, the exchange view, stays hidden until a
    // reply of type 1 or 2 arrives, as the next test shows.
    EXPECT_TRUE(d->getPanel(3)->visible());
    EXPECT_FALSE(d->getPanel(2)->visible());
    // Buttons 8 and 9 switch the type to 2 and 1 and ask for view 0. Buttons 15, 17 and 16 keep
    // the type and send their own last number, 3, 1 and 2. The order of the clicks matters: 15 is
    // pressed under type 2 and so sends "2,2,3", while 17 and 16 come after 9 and send "1,1,1" and
    // "1,1,2".
    d->getButton(8)->onClick();
    d->getButton(15)->onClick();
    d->getButton(9)->onClick();
    d->getButton(17)->onClick();
    d->getButton(16)->onClick();
    EXPECT_EQ(calls(), (std::vector<std::string>{
                           "LianYuMoGongDuihuan_openView(lymg_npcDialog`2,2,0)",
                           "LianYuMoGongDuihuan_openView(lymg_npcDialog`2,2,3)",
                           "LianYuMoGongDuihuan_openView(lymg_npcDialog`1,1,0)",
                           "LianYuMoGongDuihuan_openView(lymg_npcDialog`1,1,1)",
                           "LianYuMoGongDuihuan_openView(lymg_npcDialog`1,1,2)",
                       }));
    EXPECT_EQ(d->cur_type, 1);
    d->getButton(7)->onClick();
    // The earlier calls are still in the list, so only its last entry is compared.
    EXPECT_EQ(calls().back(), "LianYuMoGongDuihuan_Enter()");
    EXPECT_TRUE(d->isclosing) << "the enter button slides the window out";
    // Until the slide has run its time the instance still exists with isclosing set; it is given
    // up only at the end.
    slide();
    EXPECT_FALSE(lymg_npcDialog::instance());
}

TEST_F(NpcWindows, TheExchangeRepliesFillTheViewWithNamesOrTheirFallbacks) {
    const auto d = laidOut<lymg_npcDialog>();
    d->setVisible(true);
    // The first number of a reply selects the view. 5 is neither of the two exchange types, so the
    // start panel stays.
    d->OnScriptMsg({"5+1+2+3"});
    EXPECT_TRUE(d->getPanel(3)->visible()) << "another reply number is ignored";
    // The fields are split at "+". In "2+12+3+5+0+7+8+4+1" the type is 2 and the tokens are 12,
    // then item 3 times 5 gives "药水x5", 7 and 8 are the remaining counts, and item 4 times 1 gives
    // "卷轴x1". The fallback for the second item depends on the type: 未知奖励 for 2 and 未知物品 for 1.
    const struct {
        std::string reply;
        std::string header, value, first, left, right, second;
    } cases[] = {
        {"2+12+3+5+0+7+8+4+1", "高级兑换", "当前令牌：12", "药水x5", "今日剩余次数：7", "今日剩余次数：8", "卷轴x1"},
        {"2+0+999+1+0+0+0+998+2", "高级兑换", "当前令牌：0", "未知材料x1", "今日剩余次数：0", "今日剩余次数：0",
         "未知奖励x2"},
        {"1+0+999+1+0+0+0+998+2", "普通兑换", "当前令牌：0", "未知材料x1", "今日剩余次数：0", "今日剩余次数：0",
         "未知物品x2"},
    };
    // One window takes all the replies in turn, so each reply must also overwrite what the one
    // before it left in the labels, such as the 12 tokens that go back to 0.
    for (const auto& c : cases) {
        d->OnScriptMsg({c.reply});
        EXPECT_FALSE(d->getPanel(3)->visible()) << c.reply;
        EXPECT_TRUE(d->getPanel(2)->visible()) << c.reply;
        EXPECT_NE(d->getLabel(10)->text().find(c.header), std::string::npos) << c.reply;
        EXPECT_EQ(d->getLabel(24)->text(), c.value) << c.reply;
        EXPECT_EQ(d->getLabel(23)->text(), c.first) << c.reply;
        EXPECT_EQ(d->getLabel(19)->text(), c.left) << c.reply;
        EXPECT_EQ(d->getLabel(18)->text(), c.right) << c.reply;
        EXPECT_EQ(d->getLabel(25)->text(), c.second) << c.reply;
    }
    // Only the type and the tokens are given. The item id and count are missing, so the label is
    // the fallback name and the "x" with nothing after it.
    d->OnScriptMsg({"2+1"});
    EXPECT_EQ(d->getLabel(25)->text(), "未知奖励x") << "a short reply leaves its fields empty";
}

TEST_F(NpcWindows, TheExchangeWindowIsAnchoredAtItsNpcAndClosesSixCellsAway) {
    auto npc = addCreature<creatures::NPC>("88", 0, 0, 100, 50);
    // The type id and the key in the map of NPCs are both 88, the number that setAnchorNpc is
    // given below.
    npc->set_m_dwCretTypeId(88);
    CreatureManager::m_NpcHashByID()->put(rt::Value(88), rt::Value(npc));
    const struct {
        int x, y;
        // The NPC stands at 100,50 and each axis is judged by itself: 105,55 is five cells off on
        // both and stays open, 106,50 is six off on x and closes, and 100,44 is six off on y in
        // the other direction and closes too.
        bool closes;
    } cases[] = {{105, 55, false}, {106, 50, true}, {100, 44, true}, {95, 45, false}};
    for (const auto& c : cases) {
        const auto d = laidOut<lymg_npcDialog>();
        d->setAnchorNpc(88);
        d->setVisible(true);
        ASSERT_TRUE(d->npcCell());
        EXPECT_EQ(d->npcCell()->x, 100);
        EXPECT_EQ(d->npcCell()->y, 50);
        EXPECT_LT(d->x(), 0) << "it slides in from the left";
        // The slide in has to be over before the player moves, so that the x of 0 is the resting
        // place and isclosing can only come from the distance check.
        slide();
        EXPECT_EQ(d->x(), 0);
        mp->set_m_nNewMapX(c.x);
        mp->set_m_nNewMapY(c.y);
        d->CheckNpcDialog();
        EXPECT_EQ(d->isclosing, c.closes) << c.x << "," << c.y;
        d->CheckNpcDialog();  // no second slide while it slides out
        slide();
        EXPECT_EQ(!lymg_npcDialog::instance(), c.closes) << c.x << "," << c.y;
        // A window that stayed open is closed by hand; otherwise the next round would get it
        // already in place and not sliding in from the left.
        if (!c.closes) hud->ClosethisDialog(d);
    }
}

TEST_F(NpcWindows, TheExchangeViewAsDrawn) {
    const auto d = laidOut<lymg_npcDialog>();
    d->setVisible(true);
    // The window is at rest before the reply fills it, so the picture does not catch it in the
    // middle of its slide.
    slide();
    d->OnScriptMsg({"2+12+3+5+0+7+8+4+1"});
    stage.frames(3);
    EXPECT_TRUE(stage.matchesReference("npc_exchange_view"));
}

// ---- the grow-stronger guide ----

class StrongerGuide : public NpcWindows {
protected:
    // Waits for the main screen's layout and returns its guide panel. The panel can be null, so
    // the tests assert it before use.
    std::shared_ptr<StrongerGuidePanel> guide() {
        testsupport::waitWithin(testsupport::kWaitBudget, [&] { return hud->nComplete; }, [&] { stage.frame(); });
        hud->setVisible(true);
        // The shell's start built the screen before the kit's texts came: the rows are read again.
        if (hud->m_cStrongPanel) hud->m_cStrongPanel->createDate();
        return hud->m_cStrongPanel;
    }
    // Collects the cell panels from touch sheet 244, whose contents must hold a single container
    // with the cells in it. Any other structure gives an empty list, which the callers' size
    // checks then report.
    static std::vector<std::shared_ptr<component::K3Panel>> cells(const StrongerGuidePanel& g) {
        std::vector<std::shared_ptr<component::K3Panel>> out;
        const auto sheet = g.getTouchSheet(244);
        if (!sheet || sheet->getContents()->numChildren() != 1) return out;
        const auto holder =
            std::dynamic_pointer_cast<starling::display::DisplayObjectContainer>(sheet->getContents()->getChildAt(0));
        if (!holder) return out;
        for (int i = 0; i < holder->numChildren(); ++i)
            if (auto p = std::dynamic_pointer_cast<component::K3Panel>(holder->getChildAt(i))) out.push_back(p);
        return out;
    }
    // Sends the cell a bubbling TRIGGERED event directly, with no touch position involved, so a
    // cell can be tapped even if the tab with the guide is not the selected one.
    static void tap(const std::shared_ptr<component::K3Panel>& cell) {
        cell->dispatchEventWith(starling::events::Event::TRIGGERED, true);
    }
};

TEST_F(StrongerGuide, TheQuestTabsSecondPageShowsTheRowsOfTheLevelInLevelOrder) {
    const auto g = guide();
    ASSERT_TRUE(g);
    ASSERT_EQ(g->_data.size(), 3u);
    const auto tab = hud->getTab(71);
    tab->setSelectIndex(1, true);
    const auto shown = cells(*g);
    ASSERT_EQ(shown.size(), 2u) << "level 25: the rows of 1 and 20";
    EXPECT_EQ(shown[0]->y(), 0);
    EXPECT_EQ(shown[1]->y(), 100);
    EXPECT_EQ(shown[0]->getLabel(109)->text(), "锻造装备");
    EXPECT_EQ(shown[1]->getLabel(109)->text(), "拜访导师");

    // A row added out of order takes its level's place; a level below every row keeps the cells.
    g->addCell({10, "中间", "", ""});
    // Level 10 belongs between the rows of 1 and 20, so the new row has index 1 although it was
    // added last.
    EXPECT_EQ(g->_curshowlst[1].tital, "中间");
    // No row is low enough for level 0. The three cells, the added one among them, stay as they
    // were instead of being cleared.
    g->lvlChange(0);
    EXPECT_EQ(cells(*g).size(), 3u);
}

TEST_F(StrongerGuide, ACellOpensItsWindowTravelsOrDoesNothing) {
    const auto g = guide();
    ASSERT_TRUE(g);
    g->lvlChange(25);
    auto shown = cells(*g);
    ASSERT_EQ(shown.size(), 2u);

    tap(shown[0]);  // "openui%duanzaoui"
    const auto forging = ui::forging::forgingDialog::instance();
    ASSERT_TRUE(forging);
    // The layout may still be on its way right after the tap, so a window that is not visible is
    // accepted as long as it is not complete.
    EXPECT_TRUE(forging->visible() || !forging->nComplete);
    EXPECT_TRUE(ui::control::showBGPanel) << "with the cover";
    // Closed here so that the next tap starts without the forging window.
    hud->ClosethisDialog(forging);

    tap(shown[1]);  // "findNpc%1001"
    // The key after "%" becomes the NPC's id, and the two zeros fill the places of its cell.
    EXPECT_EQ(g->gotostr, "findnpc`1001`0`0`");
    const auto sent = calls();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("findnpc`1001`0`0`"), std::string::npos);
    EXPECT_FALSE(sent[0].ends_with(",1)")) << "handed on with false";

    // An unknown verb or key does nothing; an empty action neither.
    testsupport::forgetScriptCalls();
    for (const char* action : {"goto%1001", "openui%nothing", ""}) {
        // The action is read from the cell's extended data at the tap, so one cell can be given
        // each text in turn: an unknown verb, a known verb with an unknown key, and nothing.
        shown[0]->setExtendData(rt::Value(std::string(action)));
        tap(shown[0]);
    }
    EXPECT_TRUE(calls().empty());
    EXPECT_FALSE(ui::alertdialogmanager::current());
    // The command of the earlier tap is still there, which shows that none of the three actions
    // wrote a new one.
    EXPECT_EQ(g->gotostr, "findnpc`1001`0`0`");
}

TEST_F(StrongerGuide, AnErrorOnTheWayShowsTheAlertAndTakesTheCoverAway) {
    const auto g = guide();
    ASSERT_TRUE(g);
    g->lvlChange(25);
    auto shown = cells(*g);
    ASSERT_FALSE(shown.empty());
    // The divine furnace's layout is not there: its window cannot be built.
    shown[0]->setExtendData(rt::Value(std::string("openui%shenluui")));
    tap(shown[0]);
    EXPECT_TRUE(ui::alertdialogmanager::current()) << "the alert (\"system\", 213)";
    // Opening a window puts the cover up, as the test above shows. If it stayed after the error,
    // the main screen would be left behind it with no window to close.
    EXPECT_FALSE(ui::control::showBGPanel);
}

TEST_F(StrongerGuide, TheGuidePageAsDrawn) {
    const auto g = guide();
    ASSERT_TRUE(g);
    hud->getTab(71)->setSelectIndex(1, true);
    stage.frames(3);
    EXPECT_TRUE(stage.matchesReference("npc_stronger_guide"));
}

}  // namespace
