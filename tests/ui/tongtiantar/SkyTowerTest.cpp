// The sky tower's windows on the shell's headless stage with the kit's layouts, table rows and
// texts: the NPC window's rows, reward cells, replies, buttons, slide and distance check; the
// in-tower panel's floor states, tips, count-down, end request, folding and leaving; the reward
// window's choices.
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
#include "creatures/MainPlayer.h"
#include "creatures/NPC.h"
#include "mydb_gamecfg.h"
#include "rt/DynamicObject.h"
#include "rt/Text.h"
#include "support/HudLayout.h"
#include "support/KitTexts.h"
#include "support/ScriptCalls.h"
#include "support/Wait.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/login/NewselectserverDialog.h"
#include "ui/tongtiantar/TongGetDialog.h"
#include "ui/tongtiantar/tongtianTarDialog.h"
#include "ui/tongtiantar/tongtianinfoDailog.h"

namespace {

using ui::tongtiantar::TongGetDialog;
using ui::tongtiantar::tongtianinfoDailog;
using ui::tongtiantar::tongtianTarDialog;
using Strings = std::vector<std::string>;

// Ids 3 and 4 are the rewards of the town row, 1001 and 1002 those of the reward texts the tests
// write themselves.
const char* kItems =
    "id,name,type,job,sex,icon\n"
    "3,小红药,1,0,0,1\n"
    "4,小红药包,1,0,0,2\n"
    "1001,铜钱袋,1,0,0,3\n"
    "1002,经验丹,1,0,0,4\n";

// The number after the back-quote is the one the server's answer begins with: this call is
// answered by "1+3000", the claim that ends in `2 by "2".
constexpr const char* kAsk = "wujingchiyan_huoqujiangli(tongtianinfoDailog`1)";

// Every test starts with the player on cell (20, 20) and an empty record of script calls, so a
// test can compare the whole list of calls and not just look for one.
class SkyTower : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        loadKit({"ui_base", "ui_control", "ui_tongtiantar", "itemicons"}, {"adobeblack"});
        testsupport::installHudLayout(dir);
        for (const char* layout : {"tartongtianDialog", "ui_tontiantainfo", "tongGetDialog"}) testsupport::installKitLayout(dir, layout);
        shelltest::loadTable(dir, "clientdb_activeNpc", testsupport::hudKitSource("assets/tables/clientdb_activeNpc.csv"));
        startGameWithItems(kItems);
        if (auto d = ui::login::NewselectserverDialog::instance()) d->Close();
        testsupport::installKitTexts({"tower.json"});
        Kelb_Main::ClientMapchangeComplete = true;
        mp = Game::mainPlayer();
        // Without a tower NPC the window anchors at the player's cell, so these numbers come back
        // in the anchor test.
        mp->set_m_nNewMapX(20);
        mp->set_m_nNewMapY(20);
        hud = ui::control::getme();
        // Comes last, so that whatever the start-up sent does not count in a test.
        testsupport::forgetScriptCalls();
    }
    void TearDown() override {
        ui::alertdialogmanager::close();
        // The vector holds a shared pointer to each window for the whole loop, so none is
        // destroyed in the middle of its own Close.
        for (const auto& d : std::vector<std::shared_ptr<component::K3Dialog>>{
                 tongtianTarDialog::instance(), tongtianinfoDailog::instance(), TongGetDialog::instance()})
            if (d) d->Close();
        Shell::TearDown();
    }

    template <class D>
    std::shared_ptr<D> laidOut() {
        auto d = D::getme();
        // The labels, panels and buttons come from the layout, so frames are run until nComplete
        // before a test reaches for them.
        testsupport::waitWithin(testsupport::kWaitBudget, [&] { return d->nComplete; }, [&] { stage.frame(); });
        return d;
    }
    // The NPC window shown in town, its slide over.
    std::shared_ptr<tongtianTarDialog> npcWindow() {
        // One status request has gone out by the time this returns; tests that check later calls
        // forget it first.
        auto d = laidOut<tongtianTarDialog>();
        d->setVisible(true);
        d->setshow(0, 0);
        slide();
        return d;
    }
    // The panel as the main screen shows it for a floor state.
    std::shared_ptr<tongtianinfoDailog> panel(const std::string& state) {
        auto p = laidOut<tongtianinfoDailog>();
        // A panel already on screen is not shown a second time and only takes the new state.
        if (!p->visible()) p->setVisible(true);
        // The parts as the tests read them, for "18+x+600+20+20+1+a=3+5": 600 seconds to run, two
        // counts of 20, floor 1, the value 3 for label 28 and 5 experience. A first count of 0
        // means the floor is cleared.
        p->setInfo(rt::split(state, "+"));
        return p;
    }
    static Strings calls() { return testsupport::sentScriptCalls(); }
    static size_t count(const std::string& call) {
        size_t n = 0;
        for (const auto& c : calls()) n += c == call;
        return n;
    }
    // The expected text is read from the loaded table, so the checks follow the kit's wording
    // instead of repeating it.
    static std::string row(const std::string& key, const char* column) {
        return mydb_gamecfg::mydb_activenpc_get(key).get(column).toString();
    }
    // Writes each reward cell as "<id>x<count>@<x>,<y>" in child order, so five of item 3 in the
    // first place read "3x5@0,5". Children that are no itembox are passed over, and a missing
    // panel gives an empty list.
    static Strings cells(const tongtianTarDialog& d) {
        Strings out;
        const auto p = d.getPanel(10);
        for (int i = 0; p && i < p->numChildren(); ++i)
            if (auto c = std::dynamic_pointer_cast<ui::item::itembox>(p->getChildAt(i)))
                out.push_back(std::to_string(c->m_nItemId) + "x" + std::to_string(c->m_nCount) + "@" + std::to_string(int(c->x())) +
                              "," + std::to_string(int(c->y())));
        return out;
    }
    void slide() { stage.frames(20, 20); }  // 400 ms: a slide is over
    // Ten frames of 100 ms make a second; the cast drops anything finer than a tenth.
    void seconds(double s) { stage.frames(static_cast<int>(s * 10), 100); }

    std::shared_ptr<creatures::MainPlayer> mp;
    std::shared_ptr<ui::control> hud;
};

// ---- the NPC window ----

TEST_F(SkyTower, TheNpcWindowAsksForTheStatusAndShowsTheTownRow) {
    const auto d = npcWindow();
    // Opening the window sends exactly one request, with no tap needed.
    EXPECT_EQ(calls(), Strings{"wujingchiyan_xiaoxi(tongtianTarDialog`2)"});
    EXPECT_FALSE(d->getPanel(8)->visible());
    EXPECT_EQ(d->getLabel(9)->text(), row("157", "des1"));
    EXPECT_EQ(d->getLabel(20)->text(), row("157", "des1"));
    EXPECT_EQ(d->getLabel(3)->text(), row("157", "des2"));
    // The cells stand side by side, 88 apart and 5 down.
    EXPECT_EQ(cells(*d), (Strings{"3x5@0,5", "4x1@88,5"}));
    const auto cell = std::dynamic_pointer_cast<ui::item::itembox>(d->getPanel(10)->getChildAt(0));
    ASSERT_TRUE(cell);
    EXPECT_FALSE(cell->isShowOpera);

    // Status replies: the count is b - a, the claim button follows c.
    const struct {
        const char* reply;
        const char* count;
        bool claim;
    } replies[] = {{"2+3+5+0", "2", false}, {"2+5+3+1", "-2", true}, {"2+1", "-1", false}};
    // The first reply gives 5 - 3 = 2. The second gives 3 - 5 = -2, shown with its sign. The third
    // stops after its first number: the missing one reads 0, so 0 - 1 = -1, and the missing flag
    // hides the claim button.
    for (const auto& r : replies) {
        d->OnScriptMsg({r.reply});
        EXPECT_EQ(d->getLabel(7)->text(), r.count) << r.reply;
        EXPECT_EQ(d->getButton(21)->visible(), r.claim) << r.reply;
    }
    // The claim asks for the status again only on the server's reply 3; other replies do nothing.
    testsupport::forgetScriptCalls();
    // The last reply hid this button; onClick is called directly and sends the claim all the same.
    d->getButton(21)->onClick();
    EXPECT_EQ(calls(), Strings{"wujingchiyan_jianglilingqu(1,tongtianTarDialog`3)"});
    // Only the leading 3 matters here, not the text behind it.
    d->OnScriptMsg({"3+whatever"});
    d->OnScriptMsg({"7+1+2+3"});
    EXPECT_EQ(calls(), (Strings{"wujingchiyan_jianglilingqu(1,tongtianTarDialog`3)", "wujingchiyan_xiaoxi(tongtianTarDialog`2)"}));
    // The reply beginning with 7 carries numbers like a status, yet the count stays as the last
    // real status left it.
    EXPECT_EQ(d->getLabel(7)->text(), "-1");
}

TEST_F(SkyTower, RewardTextsGiveTheirCellsAndAMissingRowAnEmptyWindow) {
    const auto d = npcWindow();
    const struct {
        // In the text "+" parts the rewards and "#" parts id from count. A count that is missing
        // or empty reads 0, and an empty text still yields one entry, the cell 0x0, while a
        // missing column yields no cell at all.
        const char* reward;  // nullptr: a row without the column
        Strings cells;
    } cases[] = {
        {"1001#2+1002#5", {"1001x2@0,5", "1002x5@88,5"}},
        {"", {"0x0@0,5"}},
        {"1001+1002#", {"1001x0@0,5", "1002x0@88,5"}},
        {nullptr, {}},
    };
    for (const auto& c : cases) {
        auto r = rt::DynamicObject::make();
        // A std::string must not be built from a null pointer, so the column is set only where the
        // case has one.
        if (c.reward) r->set("reward", rt::Value(std::string(c.reward)));
        // The row is put in place directly, without the table, and RefShow redraws from it. The
        // window is the same throughout, so each comparison also shows that the cells of the case
        // before are gone.
        d->curData = rt::Value(r);
        d->RefShow();
        EXPECT_EQ(cells(*d), c.cells) << (c.reward ? c.reward : "(none)");
        // These rows have no description column, which leaves the label empty.
        EXPECT_EQ(d->getLabel(9)->text(), "");
    }
    // A null row has to clear the window just as well, since this is what a failed lookup would
    // leave to draw.
    d->curData = rt::Value(nullptr);
    d->RefShow();
    EXPECT_TRUE(cells(*d).empty());
    EXPECT_EQ(d->getLabel(3)->text(), "");
}

TEST_F(SkyTower, AFloorReplyShowsTheFloorsRowAndItsWayOn) {
    const auto d = npcWindow();
    const struct {
        const char* reply;
        const char* key;
        bool leave;
    } cases[] = {{"1+10+x+hello", "501010", true}, {"1+9+x+hello", "50109", false}};
    // The row's key is 5010 followed by the floor: floor 10 reads row 501010, floor 9 row 50109.
    // On floor 10 the leave button 16 takes the place of the way up, button 13. Floor 9 comes
    // second, so it also has to undo that swap.
    for (const auto& c : cases) {
        d->OnScriptMsg({c.reply});
        EXPECT_EQ(d->getLabel(9)->text(), row(c.key, "des1")) << c.key;
        EXPECT_EQ(d->getButton(16)->visible(), c.leave) << c.key;
        EXPECT_EQ(d->getButton(13)->visible(), !c.leave) << c.key;
        EXPECT_FALSE(d->getLabel(18)->visible());
        EXPECT_EQ(d->getLabel(15)->text(), "hello");
    }
}

TEST_F(SkyTower, TheButtonsSendTheirCallsAndSlideTheWindowOutOrKeepIt) {
    const struct {
        int button;
        Strings calls;
        bool closes;
    } cases[] = {
        {6, {"wujingchiyan_jinru()"}, true},
        {16, {"wujingchiyan_likaifuben()"}, true},
        {12, {"wujingchiyan_likaifuben()"}, false},
        {13, {"wujingchiyan_jinruxiayiceng()", "wujingchiyan_npc(control`14)"}, true},
        {17, {}, true},
        {21, {"wujingchiyan_jianglilingqu(1,tongtianTarDialog`3)"}, false},
    };
    // Each case gets a window of its own, because most buttons close it. Buttons 16 and 12 send
    // the same leave call, but only 16 closes the window.
    for (const auto& c : cases) {
        const auto d = npcWindow();
        testsupport::forgetScriptCalls();
        d->getButton(c.button)->onClick();
        EXPECT_EQ(calls(), c.calls) << c.button;
        // The closing flag is set at once; the instance goes only when the slide is over, which is
        // why it is checked after slide() below.
        EXPECT_EQ(d->isclosing, c.closes) << c.button;
        if (c.closes) {
            EXPECT_TRUE(d->visible()) << "on screen while it slides out";
            stage.frames(5, 20);
            EXPECT_LT(d->x(), 0);
        }
        slide();
        EXPECT_EQ(!tongtianTarDialog::instance(), c.closes) << c.button;
        // A window that stayed is closed by hand, so the next case does not begin with it.
        if (!c.closes) d->Close();
    }
}

TEST_F(SkyTower, TheNpcWindowSlidesInAtItsNpcAndClosesSixCellsAwayOnEitherAxis) {
    auto npc = addCreature<creatures::NPC>("157", 0, 0, 100, 50);
    npc->set_m_dwCretTypeId(tongtianTarDialog::NPC_ID);
    // With the NPC entered under this id the anchor is its cell (100, 50); otherwise it would be
    // the player's.
    CreatureManager::m_NpcHashByID()->put(rt::Value(tongtianTarDialog::NPC_ID), rt::Value(npc));
    // The limit holds for each axis by itself: (105, 55) is 5 away on both and stays open, though
    // the straight distance is about 7. Six on one axis is enough to close, as x 106 or y 44
    // shows.
    const struct {
        int x, y;
        bool closes;
    } cases[] = {{105, 55, false}, {95, 45, false}, {106, 50, true}, {100, 44, true}};
    for (const auto& c : cases) {
        // npcWindow() would run the slide to its end, and the start position has to be seen first.
        const auto d = laidOut<tongtianTarDialog>();
        d->setVisible(true);
        ASSERT_TRUE(d->npcCell());
        EXPECT_EQ(d->npcCell()->x, 100);
        EXPECT_EQ(d->npcCell()->y, 50);
        EXPECT_EQ(d->x(), -d->width()) << "it starts left of the screen";
        stage.frames(5, 20);
        EXPECT_GT(d->x(), -d->width());
        EXPECT_LT(d->x(), 0);
        // In the first case the player still stands on (20, 20), far beyond the limit, and the
        // window slides in undisturbed: the distance is judged when CheckNpcDialog is called.
        slide();
        EXPECT_EQ(d->x(), 0);
        mp->set_m_nNewMapX(c.x);
        mp->set_m_nNewMapY(c.y);
        d->CheckNpcDialog();
        EXPECT_EQ(d->isclosing, c.closes) << c.x << "," << c.y;
        d->CheckNpcDialog();  // no second slide while it slides out
        slide();
        EXPECT_EQ(!tongtianTarDialog::instance(), c.closes) << c.x << "," << c.y;
        if (!c.closes) d->Close();
    }
}

TEST_F(SkyTower, WithoutItsNpcTheWindowIsAnchoredWhereThePlayerStoodWhenLastShown) {
    const auto d = npcWindow();
    ASSERT_TRUE(d->npcCell());
    EXPECT_EQ(d->npcCell()->x, 20);
    // Shown again while shown: no slide, but the anchor is taken anew.
    mp->set_m_nNewMapX(24);
    mp->set_m_nNewMapY(23);
    // The window is visible already, so this call moves only the anchor, from (20, 20) to (24,
    // 23).
    d->setVisible(true);
    EXPECT_EQ(d->x(), 0);
    EXPECT_FALSE(d->isclosing);
    EXPECT_EQ(d->npcCell()->x, 24);
    EXPECT_EQ(d->npcCell()->y, 23);
    // 29 is 5 from the new anchor but 9 from the old one, so staying open proves which of them is
    // used. At 30 the distance is 6 and the window closes.
    mp->set_m_nNewMapX(29);
    d->CheckNpcDialog();
    EXPECT_FALSE(d->isclosing) << "5 from the new anchor";
    mp->set_m_nNewMapX(30);
    d->CheckNpcDialog();
    EXPECT_TRUE(d->isclosing);
}

TEST_F(SkyTower, TheLowerDescriptionIsCentredInItsBandAndATallOneStartsAbove) {
    const auto d = npcWindow();
    const auto label = d->getLabel(3);
    std::string tall;
    // Forty lines make the text taller than the band's 326.
    for (int i = 0; i < 40; ++i) tall += "通天塔共有十层，每层都有守卫把守。<br>";
    for (const std::string& text : {std::string("短"), tall}) {
        label->setHtmlText(text);
        d->adjustDesLabeL(label);
        const int h = static_cast<int>(label->gettextBounds().height);
        // The band starts at 230 and is 326 high. A text 26 high gets y = 150 + 230 = 380, one 426
        // high gets -50 + 230 = 180, above the band's start.
        EXPECT_DOUBLE_EQ(label->y(), (326 - h) * 0.5 + 230) << h;
        EXPECT_EQ(label->y() < 230, h > 326) << h;
    }
}

// ---- the panel ----

TEST_F(SkyTower, TheFirstFloorShowsItsNameCountDownValuesAndTheStartTipForThreeSeconds) {
    const auto p = panel("18+x+600+20+20+1+a=3+5");
    // The label is written by the count-down's turn and not by setInfo alone, so a couple of
    // frames are run before it is read.
    stage.frames(2);
    EXPECT_EQ(p->getLabel(29)->text(), "通天塔第1层");
    EXPECT_EQ(p->getLabel(12)->text(), "10:00");
    EXPECT_EQ(p->getLabel(28)->text(), "3");
    EXPECT_EQ(p->getLabel(6)->text(), "已获经验：5");
    EXPECT_TRUE(p->getPanel(16)->visible());
    EXPECT_FALSE(p->getPanel(15)->visible());
    EXPECT_FALSE(p->getPanel(14)->visible());
    // At 2.1 s the clock has dropped two whole seconds and the three-second tip is still up; one
    // second later, at 3.1 s, it is gone.
    seconds(2.1);
    EXPECT_EQ(p->getLabel(12)->text(), "09:58");
    EXPECT_TRUE(p->getPanel(16)->visible());
    seconds(1);
    EXPECT_FALSE(p->getPanel(16)->visible());
    // A new state restarts the count-down from its seconds.
    p->setInfo(rt::split("18+x+125+20+19+1+a=4+6", "+"));
    stage.frames(2);
    EXPECT_EQ(p->getLabel(12)->text(), "02:05");
    EXPECT_FALSE(p->getPanel(16)->visible()) << "the run has gone on";
    // A running count-down sends nothing; only its end asks for the reward.
    EXPECT_TRUE(calls().empty());
    // The count-down's texts.
    for (const auto& [s, text] : std::vector<std::pair<int, std::string>>{{125, "02:05"}, {6000, "100:00"}, {59, "00:59"}, {1, "00:01"}})
        EXPECT_EQ(tongtianinfoDailog::clockText(s), text);
    // Seconds at the int's lower end end the run at the next turn; at its upper end it runs on.
    p->setInfo(rt::split("18+x+2147483647+20+19+1+a=4+6", "+"));
    stage.frames(2);
    // 2147483647 is 35791394 * 60 + 7; the minutes are not cut to two digits and never turn into
    // hours.
    EXPECT_EQ(p->getLabel(12)->text(), "35791394:07");
    p->setInfo(rt::split("18+x+-2147483648+20+19+1+a=4+6", "+"));
    stage.frames(2);
    EXPECT_EQ(p->getLabel(12)->text(), "00:00");
    EXPECT_TRUE(p->m_bIsTimeOut);
}

TEST_F(SkyTower, AClearedFloorShowsItsTipAndTheLastFloorAsksForTheRewardOnce) {
    // First count 0 with a second of 20 is a cleared floor: panel 15 shows instead of the start
    // tip, panel 16.
    const auto p = panel("18+x+600+0+20+4+a=0+7");
    EXPECT_TRUE(p->getPanel(15)->visible());
    EXPECT_FALSE(p->getPanel(16)->visible());
    seconds(3.1);
    EXPECT_FALSE(p->getPanel(15)->visible());
    p->setInfo(rt::split("18+x+600+0+0+4+a=0+7", "+"));
    EXPECT_FALSE(p->getPanel(15)->visible()) << "no tip with both counts 0";

    // Floor 10 cleared is the end of the tower. This state brings up panel 14 and leaves the two
    // value labels alone, so its 9 and 99 do not appear.
    p->setInfo(rt::split("18+x+500+0+30+10+a=9+99", "+"));
    EXPECT_TRUE(p->getPanel(14)->visible());
    EXPECT_EQ(p->getLabel(28)->text(), "0") << "left as the floor before";
    EXPECT_EQ(p->getLabel(6)->text(), "已获经验：7");
    seconds(1);
    EXPECT_TRUE(calls().empty());
    p->getButton(13)->onClick();  // during the wait: nothing more
    // The request goes out about two seconds after the state: nothing at 1 s, one call by 2.2 s.
    // The click in between neither hurries nor doubles it.
    seconds(1.2);
    EXPECT_EQ(calls(), Strings{kAsk});
    p->getButton(13)->onClick();
    EXPECT_EQ(calls(), Strings{kAsk}) << "one request until the server answers";
    p->OnScriptMsg({"1+3000"});
    // The last floor is cleared and therefore counts, giving 10.
    EXPECT_EQ(p->getCurNumber(), 10);
    const auto w = TongGetDialog::instance();
    ASSERT_TRUE(w);
    // The window is taken straight after the reply without waiting for its layout, so a close
    // button that does not exist yet passes as well.
    EXPECT_FALSE(w->getCloseBtn() && w->getCloseBtn()->visible()) << "end type 0";
}

TEST_F(SkyTower, EndingTheRunOpensTheRewardWindowWithItsSixChoices) {
    const struct {
        const char* state;
        int floors;
    } cases[] = {{"18+x+300+4+20+6+a=4+1", 5}, {"18+x+300+0+20+6+a=0+1", 6},
                 // Floors at the int's ends: the count is held there, not wrapped.
                 {"18+x+300+4+20+-2147483648+a=4+1", -2147483647 - 1}, {"18+x+300+0+20+2147483647+a=0+1", 2147483647}};
    // A floor counts only when cleared: floor 6 with 4 left gives 5, with 0 left gives 6. At the
    // int's lowest value taking one off would overflow, so the number stays there.
    for (const auto& c : cases) {
        const auto p = panel(c.state);
        testsupport::forgetScriptCalls();
        p->getButton(13)->onClick();
        // The second click falls before the answer and must not ask again.
        p->getButton(13)->onClick();
        EXPECT_EQ(calls(), Strings{kAsk}) << c.state;
        EXPECT_EQ(p->getCurNumber(), c.floors);
        p->OnScriptMsg({"1+1000"});
        // The answer frees the panel to ask again, so the guard lasts for one request at a time.
        EXPECT_FALSE(p->rewardAsked());
        const auto w = laidOut<TongGetDialog>();
        EXPECT_TRUE(w->visible());
        ASSERT_TRUE(w->getCloseBtn());
        EXPECT_TRUE(w->getCloseBtn()->visible()) << "end type 1";
        EXPECT_EQ(w->getLabel(27)->text(), "恭喜通过" + std::to_string(c.floors) + "层，本次挑战共获得经验1000");
        // The choices are the experience times 1, 2, 3, 4, 5 and 8; the last one skips from five
        // to eight.
        const Strings texts{"领取1000经验", "双倍领取2000经验", "三倍领取3000经验", "四倍领取4000经验", "五倍领取5000经验", "八倍领取8000经验"};
        for (int i = 0; i < 6; ++i) EXPECT_EQ(w->getLabel(TongGetDialog::kChoiceLabels[i])->text(), texts[size_t(i)]);
        w->Close();
        // Both windows go before the next state, which needs a panel that has not asked yet.
        p->Close();
    }
}

TEST_F(SkyTower, TakingAChoiceWaitsForTheServerThenLeavesTheTowerWithBothWindowsClosed) {
    // The tracker is put away first, so finding it visible at the end is the work of leaving.
    hud->sethidetask();
    const auto p = panel("18+x+300+4+20+6+a=4+1");
    p->getButton(13)->onClick();
    p->OnScriptMsg({"1+1000"});
    const auto w = laidOut<TongGetDialog>();
    testsupport::forgetScriptCalls();
    // Button 16 is the third choice, hence the 3 in the call. Both windows must stay until the
    // server confirms, and only then does the leave call go out.
    w->getButton(16)->onClick();
    EXPECT_EQ(calls(), Strings{"wujingchiyan_jianglilingqu(3,tongtianinfoDailog`2)"});
    EXPECT_TRUE(TongGetDialog::instance());
    EXPECT_TRUE(tongtianinfoDailog::instance());
    p->OnScriptMsg({"2"});
    EXPECT_EQ(calls(), (Strings{"wujingchiyan_jianglilingqu(3,tongtianinfoDailog`2)", "wujingchiyan_likaifuben()"}));
    EXPECT_TRUE(hud->getPanel(ui::control::kTaskPanel)->visible()) << "the tracker is back";
    EXPECT_FALSE(TongGetDialog::instance());
    EXPECT_FALSE(tongtianinfoDailog::instance());
    // Time goes on after the panel has closed, to show that no timer is left that could send a
    // third call.
    seconds(1);
    EXPECT_EQ(calls().size(), 2u) << "the count-down went with the panel";
}

TEST_F(SkyTower, WithoutExperienceAnyChoiceLeavesAtOnce) {
    const auto p = panel("18+x+300+4+20+3+a=4+1");
    p->getButton(13)->onClick();
    // With 0 experience there is nothing to claim: the choice skips the claim call and its reply
    // and leaves directly.
    p->OnScriptMsg({"1+0"});
    const auto w = laidOut<TongGetDialog>();
    testsupport::forgetScriptCalls();
    w->getButton(22)->onClick();
    EXPECT_EQ(calls(), Strings{"wujingchiyan_likaifuben()"});
    EXPECT_FALSE(TongGetDialog::instance());
    EXPECT_FALSE(tongtianinfoDailog::instance());
    // Without the panel the window only closes itself.
    const auto alone = laidOut<TongGetDialog>();
    // No panel exists at this point, so there is no run to leave and the button sends no call.
    alone->setInfo("0", "", TongGetDialog::TYPE_EXIT);
    testsupport::forgetScriptCalls();
    alone->getButton(10)->onClick();
    EXPECT_TRUE(calls().empty());
    EXPECT_FALSE(TongGetDialog::instance());
}

TEST_F(SkyTower, TheRunTimesOutOnceWithTheLabelAtZeroAndNoCloseButton) {
    const auto p = panel("18+x+2+4+20+3+a=4+1");
    // The run has 2 seconds, so at 2.5 s it is over; the further 2 seconds below must not ask a
    // second time.
    seconds(2.5);
    EXPECT_EQ(p->getLabel(12)->text(), "00:00");
    EXPECT_TRUE(p->m_bIsTimeOut);
    seconds(2);
    EXPECT_EQ(calls(), Strings{kAsk});
    p->OnScriptMsg({"1+500"});
    const auto w = laidOut<TongGetDialog>();
    ASSERT_TRUE(w->getCloseBtn());
    EXPECT_FALSE(w->getCloseBtn()->visible()) << "end type 2";
    // The answer has lifted the one-request guard, so only a stopped count-down explains that no
    // second request follows.
    seconds(2);
    EXPECT_EQ(calls(), Strings{kAsk}) << "the count-down stopped";
}

TEST_F(SkyTower, ClosingThePanelDuringTheLastFloorsWaitSendsNothing) {
    const auto p = panel("18+x+500+0+30+10+a=9+99");
    seconds(1);
    // Closed halfway through the wait of about two seconds; the time run afterwards goes well past
    // the moment of the request.
    p->Close();
    seconds(2);
    EXPECT_TRUE(calls().empty());
}

TEST_F(SkyTower, TheContentFoldsToTheLeftAndATapOnTheTabUnfoldsIt) {
    const auto p = panel("18+x+600+20+20+1+a=3+5");
    const auto content = p->getPanel(1);
    p->getButton(2)->onClick();
    // 12 frames of 16 ms, 192 ms, are enough for the fold to finish.
    stage.frames(12, 16);
    EXPECT_EQ(content->x(), -content->width());
    EXPECT_FALSE(p->m_bShow);
    EXPECT_TRUE(p->getPanel(18)->visible());
    // The button moves to the width of the content, and tab panel 18 shows while the content is
    // folded away.
    EXPECT_EQ(p->getButton(2)->x(), static_cast<int>(content->width()));
    // The tab and the button change at once on the tap; the content's position and m_bShow are
    // checked only after the frames that slide it back.
    p->getPanel(18)->dispatchEventWith(starling::events::Event::TRIGGERED, true);
    EXPECT_FALSE(p->getPanel(18)->visible());
    EXPECT_EQ(p->getButton(2)->x(), static_cast<int>(p->getPanel(22)->width() + 1));
    stage.frames(12, 16);
    EXPECT_EQ(content->x(), 0);
    EXPECT_TRUE(p->m_bShow);
}

TEST_F(SkyTower, TheWindowsAsDrawn) {
    const auto d = npcWindow();
    // Gives the count 2 and a visible claim button, so both are in the picture.
    d->OnScriptMsg({"2+3+5+1"});
    stage.frames(3);
    EXPECT_TRUE(stage.matchesReference("skytower_npc_window"));
    // Closed so that the panel's picture does not show it as well.
    d->Close();
    const auto p = panel("18+x+600+20+20+1+a=3+5");
    stage.frames(3);
    EXPECT_TRUE(stage.matchesReference("skytower_panel_start"));
    p->getButton(13)->onClick();
    p->OnScriptMsg({"1+1000"});
    // Called for its wait alone: the picture needs the reward window's layout finished.
    laidOut<TongGetDialog>();
    stage.frames(3);
    EXPECT_TRUE(stage.matchesReference("skytower_reward_window"));
}

}  // namespace
