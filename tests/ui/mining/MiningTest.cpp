// The mining NPC's window and the gathering bar on the shell's headless stage with the kit's
// layouts and texts: the buttons and description for each quest state, the server's line and
// the rewards for the player's job and sex, the calls, the anchor at NPC 99, and the bar's ticks,
// report and end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CreatureManager.h"
#include "Game.h"
#include "Game/ShellFixture.h"
#include "Kelb_Main.h"
#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3ProgressBar.h"
#include "creatures/MainPlayer.h"
#include "creatures/Monster.h"
#include "creatures/NPC.h"
#include "gamemap.h"
#include "starling/utils/BdfManager.h"
#include "support/HudLayout.h"
#include "support/KitTexts.h"
#include "support/ScriptCalls.h"
#include "support/Wait.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/login/NewselectserverDialog.h"
#include "ui/mining/miningDialog.h"
#include "ui/mining/miningExpDialog.h"

namespace {

using ui::mining::miningDialog;
using ui::mining::miningExpDialog;
using Strings = std::vector<std::string>;

// Equipment for every job and sex, for jobs 1 and 2, for sexes 1 and 2, and an ore.
constexpr const char* kItems =
    "id,name,type,job,sex,icon\n10500,矿工头盔,2,0,0,1\n10501,矿工战斧,2,1,0,2\n10502,矿工法杖,2,2,0,3\n"
    "10503,矿工布衣(男),2,0,1,4\n10504,矿工布衣(女),2,0,2,4\n10505,玄铁矿石,1,0,0,5\n";

// Builds a reward list as the server's answer carries it. Each count is derived from the id as id
// % 100 + 1, so 10505 comes with 6 and 10501 with 2. The cells helper recomputes the same number,
// so the two formulas must change together.
std::string rewards(const std::vector<int>& ids) {
    std::string out = "<jl>";
    for (int id : ids) out += "<i><id>" + std::to_string(id) + "</id><co>" + std::to_string(id % 100 + 1) + "</co></i>";
    return out + "</jl>";
}

// Starts the game with the small item table and a player of job 1 and sex 1, the pair that the
// expected rewards are worked out for. Tests open windows through the helpers, which run stage
// frames until a layout is built or a slide has ended.
class Mining : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        loadKit({"ui_base", "ui_control", "ui_randomStar", "itemicons"}, {"adobeblack"});
        testsupport::installHudLayout(dir);
        for (const char* layout : {"mining", "miningexp"}) testsupport::installKitLayout(dir, layout);
        startGameWithItems(kItems);
        // The server selection may be open after the start; it is closed so that it neither stays
        // over the mining windows nor shows in the pictures.
        if (auto d = ui::login::NewselectserverDialog::instance()) d->Close();
        testsupport::installKitTexts({"mining.json"});
        Kelb_Main::ClientMapchangeComplete = true;
        mp = Game::mainPlayer();
        mp->set_m_nNewMapX(40);
        mp->set_m_nNewMapY(40);
        mp->m_nJob = 1;
        mp->m_nSex = 1;
        hud = ui::control::getme();
        // Calls recorded during the start are dropped, so a test counts only what it causes
        // itself.
        testsupport::forgetScriptCalls();
    }
    // Tests may have closed their windows already, so each instance is checked first. The windows
    // go before the shell that carries them is torn down.
    void TearDown() override {
        ui::alertdialogmanager::close();
        if (auto d = miningDialog::instance()) d->Close();
        if (auto d = miningExpDialog::instance()) d->Close();
        Shell::TearDown();
    }

    // The layout is built over later frames, so this runs the stage until nComplete is set. Labels
    // and buttons can be looked up by id only after that.
    template <class D>
    std::shared_ptr<D> laidOut() {
        auto d = D::getme();
        testsupport::waitWithin(testsupport::kWaitBudget, [&] { return d->nComplete; }, [&] { stage.frame(); });
        return d;
    }
    // The state is set before the window is fetched, so it is built and shown for that state. The
    // slide in is run to its end, which leaves the window at rest before a test looks at its
    // position or at isclosing.
    std::shared_ptr<miningDialog> window(int state) {
        hud->cur_wakuangTaskStatus = state;
        auto d = laidOut<miningDialog>();
        d->setVisible(true);
        slide();
        return d;
    }
    // "id@x,y" of each reward cell.
    static Strings cells(const miningDialog& d) {
        Strings out;
        const auto holder = d.getPanel(12);
        // Each reward is a frame panel with the item cell as its first child. The position is read
        // from the frame, because the cell's own position is relative to it. Children of another
        // kind and empty frames are passed over.
        for (int i = 0; i < holder->numChildren(); ++i) {
            const auto frame = std::dynamic_pointer_cast<component::K3Panel>(holder->getChildAt(i));
            const auto c = frame && frame->numChildren() ? std::dynamic_pointer_cast<ui::item::itembox>(frame->getChildAt(0)) : nullptr;
            if (!c) continue;
            EXPECT_EQ(c->Type(), ui::item::itembox::kOwnTapType);
            // Holds for lists made by rewards(). A list written by hand must follow the same
            // formula, as the attribute form does: 10501 with co 2.
            EXPECT_EQ(c->getCount(), c->m_nItemId % 100 + 1);
            out.push_back(std::to_string(c->m_nItemId) + "@" + std::to_string(int(frame->x())) + "," + std::to_string(int(frame->y())));
        }
        return out;
    }
    // Joins the ids of the visible components in the order asked, so {6, 7, 13, 18} in state 2
    // gives "7,18". An id without a component counts as not visible.
    static std::string visibleOf(const component::K3Dialog& d, const std::vector<int>& ids) {
        std::string out;
        for (int id : ids) {
            const auto c = d.getComponent(id);
            if (c && c->visible()) out += (out.empty() ? "" : ",") + std::to_string(id);
        }
        return out;
    }
    static Strings calls() { return testsupport::sentScriptCalls(); }
    void slide() { stage.frames(20, 20); }  // 400 ms: a slide is over

    std::shared_ptr<creatures::MainPlayer> mp;
    std::shared_ptr<ui::control> hud;
};

TEST_F(Mining, EachStateShowsItsButtonAndDescription) {
    const struct {
        int state;
        const char* shown;  // of 6, 7, 13, 18
        int text;
    } cases[] = {{0, "13", 1}, {1, "6", 2}, {2, "7,18", 3}, {6, "13", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        // The window is closed at the end of each round, so every state is tested on a newly built
        // one.
        const auto d = window(c.state);
        EXPECT_EQ(visibleOf(*d, {6, 7, 13, 18}), c.shown);
        EXPECT_EQ(d->getLabel(11)->text(), starling::utils::BdfManager::globalText("mining", c.text));
        // The expected text comes from the same table as the label's, so two empty strings would
        // pass the comparison above.
        EXPECT_FALSE(d->getLabel(11)->text().empty());
        d->Close();
    }
    // The tracker's update shows the state anew.
    const auto d = window(0);
    hud->cur_wakuangTaskStatus = 2;
    // The argument is null, so the state shown can only come from the hud's cur_wakuangTaskStatus,
    // changed just before.
    d->setquest(nullptr);
    EXPECT_EQ(visibleOf(*d, {6, 7, 13, 18}), "7,18");
    EXPECT_EQ(d->getLabel(11)->text(), starling::utils::BdfManager::globalText("mining", 3));
}

TEST_F(Mining, AnswerOneFillsTheLineAndTheRewardsThePlayerMayUse) {
    const auto d = window(0);
    // An answer is number+line+list. Cells stand 100 apart and the row breaks once, after the
    // fourth: the fifth is at 0,100 and the ninth at 400,100, not in a third row. Skipped items
    // leave no gap, so 10501 takes 100,0 although 10502 came before it. A list that is cut short
    // or absent still sets the line and gives no cells.
    const struct {
        std::string answer;
        const char* line;
        Strings cells;
    } cases[] = {
        {"1+今日还可挖矿3次+" + rewards({10505, 10505, 10505, 10505, 10505}), "今日还可挖矿3次",
         {"10505@0,0", "10505@100,0", "10505@200,0", "10505@300,0", "10505@0,100"}},
        // A job-1, sex-1 player: job 2's weapon and sex 2's clothes are skipped, like the unknown 999.
        {"1+x+" + rewards({10500, 10502, 10501, 999, 10504, 10503}), "x", {"10500@0,0", "10501@100,0", "10503@200,0"}},
        {"1+nine+" + rewards({10505, 10505, 10505, 10505, 10505, 10505, 10505, 10505, 10505}), "nine",
         {"10505@0,0", "10505@100,0", "10505@200,0", "10505@300,0", "10505@0,100", "10505@100,100", "10505@200,100",
          "10505@300,100", "10505@400,100"}},
        {"1+attributes+<jl><i id='10501' co='2'/></jl>", "attributes", {"10501@0,0"}},
        {"1+broken+<jl><i><id>10505</id>", "broken", {}},
        {"1+none", "none", {}},
    };
    // One window takes all the answers in turn, so each must also clear the cells of the one
    // before: "broken" follows an answer that left one cell and has to end with none.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        d->OnScriptMsg({c.answer});
        EXPECT_EQ(d->getLabel(9)->text(), c.line);
        EXPECT_EQ(cells(*d), c.cells);
    }
    // Other numbers change nothing.
    for (const char* other : {"2+y+<jl/>", "", "x+y", "0+y"}) {
        d->OnScriptMsg({other});
        // "none" is the line left by the last case above, so it shows that these answers did not
        // touch the label.
        EXPECT_EQ(d->getLabel(9)->text(), "none") << other;
    }
    // An empty argument list has no answer to read; the call only has to return.
    d->OnScriptMsg({});
    // Equipment for job 0 and sex 0 is everyone's.
    mp->m_nJob = 3;
    // With job 3 and sex 2, 10500 fits everyone and 10504 fits by sex, while 10501 is for job 1
    // and drops out. The list is passed directly here, without number and line.
    mp->m_nSex = 2;
    d->setQuestjiangli(rewards({10500, 10501, 10504}));
    EXPECT_EQ(cells(*d), (Strings{"10500@0,0", "10504@100,0"}));
}

TEST_F(Mining, AnAnswerBeforeTheLayoutIsShownOnceItIsBuilt) {
    const auto d = miningDialog::getme();
    // Sent straight after getme(), without the wait in laidOut, so the window has to keep the
    // answer until its label and panel exist.
    d->OnScriptMsg({"1+早到的回答+" + rewards({10505})});
    testsupport::waitWithin(testsupport::kWaitBudget, [&] { return d->nComplete; }, [&] { stage.frame(); });
    EXPECT_EQ(d->getLabel(9)->text(), "早到的回答");
    EXPECT_EQ(cells(*d), (Strings{"10505@0,0"}));
}

TEST_F(Mining, TheButtonsSendTheirCallsFinishSlidesOutAndCloseClosesAtOnce) {
    const struct {
        int state;
        int button;
        const char* call;  // a part of the one call sent, or none
        bool closing;      // sliding out right after the tap
        bool closedAtOnce;
    } cases[] = {
        {0, 13, "jieshouwakuangrenwu()", false, false},
        {1, 6, "findpoint`1202`22`17", false, false},
        {2, 7, "wakuan_wanchengrenwu()", true, false},
        {0, 5, nullptr, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        gamemap::getme()->m_nMapID = 0;
        const auto d = window(c.state);
        // Opening the window may send calls of its own; they are cleared so that exactly one call
        // can be expected from the tap.
        testsupport::forgetScriptCalls();
        d->getButton(c.button)->onClick();
        const Strings sent = calls();
        if (c.call) {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_NE(sent[0].find(c.call), std::string::npos) << sent[0];
        } else {
            EXPECT_TRUE(sent.empty());
        }
        // Checked before any further frame: a sliding window is marked as closing but still alive,
        // and one closed at once is already disposed without the mark. After the slide both are
        // disposed.
        EXPECT_EQ(d->isclosing, c.closing);
        EXPECT_EQ(d->isDisposed(), c.closedAtOnce);
        slide();
        EXPECT_EQ(d->isDisposed(), c.closing || c.closedAtOnce);
        if (!d->isDisposed()) d->Close();
    }
}

TEST_F(Mining, TheWindowIsAnchoredAtNpc99AndASecondShowOnlyTakesTheCell) {
    auto npc = addCreature<creatures::NPC>("99", 0, 0, 100, 100);
    npc->set_m_dwCretTypeId(miningDialog::NPC_ID);
    // The window finds its anchor through this table by id, so the creature has to be registered
    // here as well as added to the map.
    CreatureManager::m_NpcHashByID()->put(rt::Value(miningDialog::NPC_ID), rt::Value(npc));
    // The limit is five cells on each axis, taken separately. 105,95 is five away on both and
    // stays open, though its straight distance is about 7; 106,100 is six away on one axis and
    // closes.
    const struct {
        int x, y;
        bool closes;
    } cases[] = {{105, 95, false}, {95, 105, false}, {106, 100, true}, {100, 94, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        const auto d = window(0);
        ASSERT_TRUE(d->npcCell());
        EXPECT_EQ(d->npcCell()->x, 100);
        EXPECT_EQ(d->npcCell()->y, 100);
        mp->set_m_nNewMapX(c.x);
        mp->set_m_nNewMapY(c.y);
        d->CheckNpcDialog();
        EXPECT_EQ(d->isclosing, c.closes);
        slide();
        EXPECT_EQ(d->isDisposed(), c.closes);
        if (!c.closes) d->Close();
    }
    // Without NPC 99 on the map a show takes the player's cell, and a shown window does not slide
    // again.
    const auto d = window(0);
    // The window is already open and anchored at 100,100. With the NPC gone, the next show must
    // replace that cell by the player's 50,51, and x staying 0 shows that no new slide began.
    CreatureManager::m_NpcHashByID()->remove(rt::Value(miningDialog::NPC_ID));
    mp->set_m_nNewMapX(50);
    mp->set_m_nNewMapY(51);
    d->setVisible(true);
    EXPECT_EQ(d->x(), 0);
    EXPECT_EQ(d->npcCell()->x, 50);
    EXPECT_EQ(d->npcCell()->y, 51);
}

TEST_F(Mining, TheBarReportsTheTargetOnItsHundredAndFirstTickAndOnlyOnce) {
    auto ore = addCreature<creatures::Monster>("7788", 0, 0, 41, 41);
    ore->set_szTmpID("7788");
    mp->set_m_pHitTarget(ore);
    // The target is set before the flag. The bar is never started by hand in this test: it is
    // running once laid out because the flag is already up.
    mp->set_m_boIsColl(true);
    const auto bar = laidOut<miningExpDialog>();
    ASSERT_TRUE(miningExpDialog::m_boIsRuning);
    EXPECT_TRUE(bar->visible());
    EXPECT_EQ(bar->getLabel(3)->text(), "采集中...");
    testsupport::forgetScriptCalls();
    // Ticks are called directly and no stage frame runs between them, so the timer adds none. Each
    // tick adds 30, which makes 3000 after 100; the report waits for the tick after that.
    for (int i = 0; i < 100; ++i) bar->onTimeColl();
    EXPECT_EQ(bar->m_cProgressbar->value(), 3000);
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(miningExpDialog::m_boIsRuning);
    bar->onTimeColl();  // the 101st
    EXPECT_EQ(calls(), (Strings{"youliquest_caijikaishi(7788)"}));
    EXPECT_FALSE(miningExpDialog::m_boIsRuning);
    EXPECT_FALSE(bar->visible());
    // The gathering flag cleared afterwards stops nothing more.
    mp->set_m_boIsColl(false);
    bar->stopColl();
    EXPECT_EQ(calls(), (Strings{"youliquest_caijikaishi(7788)"}));
}

TEST_F(Mining, TheStageTimerFillsTheBarAndAStopWithoutTargetOrADisposalSendsNothing) {
    auto ore = addCreature<creatures::Monster>("7789", 0, 0, 41, 41);
    ore->set_szTmpID("7789");
    mp->set_m_pHitTarget(ore);
    const auto bar = laidOut<miningExpDialog>();
    testsupport::forgetScriptCalls();
    // Here the stage's timer drives the bar. 200 frames of 17 ms are 3.4 s of stage time, enough
    // for some progress; the loop below then gives it up to 13.6 s more and stops as soon as the
    // bar ends.
    bar->startColl();
    stage.frames(200, 17);
    EXPECT_GT(bar->m_cProgressbar->value(), 0);
    for (int i = 0; i < 40 && miningExpDialog::m_boIsRuning; ++i) stage.frames(20, 17);
    EXPECT_FALSE(miningExpDialog::m_boIsRuning);
    EXPECT_EQ(calls(), (Strings{"youliquest_caijikaishi(7789)"}));
    stage.frames(20, 17);
    EXPECT_EQ(calls().size(), 1u) << "the tick was removed";

    // No target: nothing is sent.
    testsupport::forgetScriptCalls();
    // The report names its target by the target's id, so a stop without one has nothing to send.
    mp->set_m_pHitTarget(nullptr);
    bar->startColl();
    bar->stopColl();
    EXPECT_TRUE(calls().empty());

    // Disposed while running: no report, the gathering flag cleared, the tick gone.
    mp->set_m_pHitTarget(ore);
    // Raising the flag is enough to set the bar running again, without startColl. The target is
    // back too, so the silence after Close comes from the disposal and not from a missing target.
    mp->set_m_boIsColl(true);
    ASSERT_TRUE(miningExpDialog::m_boIsRuning);
    bar->Close();
    EXPECT_FALSE(mp->m_boIsColl());
    EXPECT_FALSE(miningExpDialog::m_boIsRuning);
    stage.frames(20, 17);
    EXPECT_TRUE(calls().empty());
}

TEST_F(Mining, TheWindowsAsDrawn) {
    const auto d = window(0);
    // All five items suit job 1 and sex 1, so the picture has a full row of four and one cell in
    // the second row.
    d->OnScriptMsg({"1+今日还可挖矿3次+" + rewards({10505, 10500, 10501, 10503, 10505})});
    stage.frames(3);
    EXPECT_TRUE(stage.matchesReference("mining_window"));
    // Closed first so that the window is not in the bar's picture.
    d->Close();
    const auto bar = laidOut<miningExpDialog>();
    bar->setName("采集中...");
    bar->setVisible(true);
    // No gathering runs here, so text, visibility and value are set by hand and stay fixed for the
    // picture. 1500 is half of the 3000 that a full run reaches.
    bar->setProgressbar(1500);
    stage.frames(3);
    EXPECT_TRUE(stage.matchesReference("mining_bar"));
}

}  // namespace
