// The weekly and travel quest windows on the shell's headless stage with the kit's layouts: the
// buttons for each status, the NPC's name with the quest text, the reward cells from the reward
// text, the hand-in calls and their answers, the walk on to the travel target and the distance
// check at the quest NPC.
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
#include "creatures/MainPlayer.h"
#include "creatures/NPC.h"
#include "gamemap.h"
#include "questMsg/QuestRewards.h"
#include "questMsg/StructDef/stQuestInfo.h"
#include "questMsg/npcdialog.h"
#include "support/HudLayout.h"
#include "support/ScriptCalls.h"
#include "support/Wait.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/login/NewselectserverDialog.h"
#include "ui/randomStar/weektaskdialog.h"
#include "ui/randomStar/youlitaskdialog.h"

namespace {

using questMsg::npcdialog;
using ui::randomStar::weektaskdialog;
using ui::randomStar::youlitaskdialog;
using Strings = std::vector<std::string>;

// The font tags stay part of the name: the window shows it with a new font size, so the tests
// compare only the text from the name onwards.
constexpr const char* kWeekName = "<font size='26' color='#66cb01'>周常使者</font>";
constexpr const char* kTravelName = "<font size='26' color='#66cb01'>游历使者</font>";
// Each i element is one reward: item id and count co. This text gives 2 of item 3, 5 of item 40
// and 1 of item 41, in that order.
constexpr const char* kThree = "<jl><i id='3' co='2'/><i id='40' co='5'/><i id='41' co='1'/></jl>";

// Fixture for both windows. A test puts a status and a quest record into the HUD control, builds a
// window through weekly() or travel(), then reads its components or the script calls it sent. The
// windows are reached through getme() and instance(), so each case has to close its window before
// the next one can be built anew.
class WeeklyTravel : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        loadKit({"ui_base", "ui_control", "ui_randomStar", "itemicons"}, {"adobeblack"});
        testsupport::installHudLayout(dir);
        for (const char* layout : {"ui_weektaskdialog", "ui_youlidialog"}) testsupport::installKitLayout(dir, layout);
        // The item table holds just the ids that the reward texts name: 3, 40 and 41.
        startGameWithItems("id,name,type,job,sex,icon\n3,小红药,1,0,0,1\n40,铁矿,1,0,0,2\n41,银矿,1,0,0,3\n");
        if (auto d = ui::login::NewselectserverDialog::instance()) d->Close();
        Kelb_Main::ClientMapchangeComplete = true;
        mp = Game::mainPlayer();
        // The player starts at cell 40,40, far from the quest NPCs that the distance test puts at
        // 100,100.
        mp->set_m_nNewMapX(40);
        mp->set_m_nNewMapY(40);
        hud = ui::control::getme();
        // The name is what label 3 shows before the quest text; the number is the NPC's id, under
        // which the distance test registers its creatures.
        npcdialog::m_weekTaskNpc = {kWeekName, 704};
        npcdialog::m_ylTaskNpc = {kTravelName, 705};
        hud->cur_WEEKTaskInfo.rtaskinfo = quest(7001, "本周的任务已完成", kThree);
        hud->cur_YLTaskInfo.rtaskinfo = quest(6001, "去找<font color='#ffcc00'>游侠</font>", kThree);
        // Set-up may have sent script calls of its own; dropping them lets a test start with an
        // empty record.
        testsupport::forgetScriptCalls();
    }
    void TearDown() override {
        ui::alertdialogmanager::close();
        // Both entries are static and would outlive the fixture, so they are emptied for the next
        // test.
        npcdialog::m_weekTaskNpc = {};
        npcdialog::m_ylTaskNpc = {};
        // instance() is null where a test has already closed its window, hence the check. The
        // windows left open are closed before Shell::TearDown runs.
        for (const auto& d : std::vector<std::shared_ptr<component::K3Dialog>>{weektaskdialog::instance(), youlitaskdialog::instance()})
            if (d) d->Close();
        Shell::TearDown();
    }

    template <class D>
    std::shared_ptr<D> shown() {
        // getme() supplies the window and setVisible starts its build. Frames are run until
        // nComplete reports the layout built or the wait budget is used up, then the opening slide
        // is played out, so that callers see components at rest.
        auto d = D::getme();
        d->setVisible(true);
        testsupport::waitWithin(testsupport::kWaitBudget, [&] { return d->nComplete; }, [&] { stage.frame(); });
        slide();
        return d;
    }
    // The status has to be set before the window is shown, because the buttons are chosen while
    // the layout is built.
    std::shared_ptr<weektaskdialog> weekly(int status) {
        hud->cur_WEEKTaskStatus = status;
        return shown<weektaskdialog>();
    }
    std::shared_ptr<youlitaskdialog> travel(int status) {
        hud->cur_YLTaskStatus = status;
        return shown<youlitaskdialog>();
    }
    // Makes a new record on every call, so a test can change one without touching another.
    static std::shared_ptr<questMsg::StructDef::stQuestInfo> quest(int id, const std::string& dis, const std::string& reward) {
        auto q = std::make_shared<questMsg::StructDef::stQuestInfo>();
        q->id = id;
        q->dis = dis;
        q->jiangli = reward;
        return q;
    }
    // "id x count" of each cell in panel 4, left to right, with its place.
    static Strings cells(const component::K3Dialog& d) {
        Strings out;
        const auto holder = d.getPanel(4);
        for (int i = 0; i < holder->numChildren(); ++i) {
            // Children of the panel that are not item boxes are left out of the list.
            const auto c = std::dynamic_pointer_cast<ui::item::itembox>(holder->getChildAt(i));
            if (!c) continue;
            // These checks run for every cell on every call, so each test that lists cells also
            // proves that they show no operations and have the default type.
            EXPECT_FALSE(c->isShowOpera);
            EXPECT_EQ(c->Type(), ui::item::itembox::kDefaultType);
            // For example, 5 pieces of item 40 in the second cell give "40x5@100": cells stand 100
            // apart, and x is cut to a whole number.
            out.push_back(std::to_string(c->m_nItemId) + "x" + std::to_string(c->getCount()) + "@" + std::to_string(int(c->x())));
        }
        return out;
    }
    // The visible ones of the ids.
    static std::string visibleOf(const component::K3Dialog& d, const std::vector<int>& ids) {
        std::string out;
        for (int id : ids) {
            // An id the layout lacks counts as hidden, so one id list serves both windows.
            const auto c = d.getComponent(id);
            // The comma goes before every id but the first: 11 and 16 give "11,16", and no visible
            // button gives an empty text.
            if (c && c->visible()) out += (out.empty() ? "" : ",") + std::to_string(id);
        }
        return out;
    }
    static Strings calls() { return testsupport::sentScriptCalls(); }
    void slide() { stage.frames(20, 20); }  // 400 ms: a slide is over

    std::shared_ptr<creatures::MainPlayer> mp;
    std::shared_ptr<ui::control> hud;
};

// Runs each window through statuses 0 to 2. The weekly window fills its text and rewards only at
// 2, the travel window at 1 and 2; in the other cases label 3 and the cells stay as the layout
// left them.
TEST_F(WeeklyTravel, TheButtonsFollowTheStatusAtTheLayoutsBuild) {
    const struct {
        bool travelWindow;
        int status;
        const char* shown;  // of 6, 7, 8, 9, 11, 16
        bool filled;
    } cases[] = {
        {false, 2, "11,16", true}, {false, 1, "", false}, {false, 0, "", false},
        {true, 0, "6", false},     {true, 1, "9", true},  {true, 2, "7,8,11,16", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.travelWindow) + " status " + std::to_string(c.status));
        std::shared_ptr<component::K3Dialog> d;
        if (c.travelWindow)
            d = travel(c.status);
        else
            d = weekly(c.status);
        EXPECT_EQ(visibleOf(*d, {6, 7, 8, 9, 11, 16}), c.shown);
        const std::string text = d->getLabel(3)->text();
        if (c.filled) {
            // The NPC's name (its font size scaled to the screen), then the quest text.
            const std::string tail = std::string(c.travelWindow ? "游历使者" : "周常使者") + "</font><br>\t" +
                                     (c.travelWindow ? "去找<font color='#ffcc00'>游侠</font>" : "本周的任务已完成");
            // Only the start and the end are compared, since the font size between them depends on
            // the screen.
            EXPECT_TRUE(text.starts_with("<font size='") && text.ends_with(tail)) << text;
            EXPECT_EQ(cells(*d), (Strings{"3x2@0", "40x5@100", "41x1@200"}));
        } else {
            EXPECT_EQ(text, "") << "as the layout has it";
            EXPECT_TRUE(cells(*d).empty());
        }
        // A later status is shown only by a window built anew.
        (c.travelWindow ? hud->cur_YLTaskStatus : hud->cur_WEEKTaskStatus) = c.status == 2 ? 0 : 2;
        if (c.travelWindow)
            std::static_pointer_cast<youlitaskdialog>(d)->showbtns();
        else
            std::static_pointer_cast<weektaskdialog>(d)->showbtns();
        EXPECT_FALSE(d->getLabel(8)->visible() && !c.travelWindow) << "the weekly window's label 8 stays hidden";
        // Without this the next case would get the same window instead of one built for its own
        // status.
        d->Close();
    }
}

// One window takes all the reward texts in turn, so each row also proves that the cells of the row
// before are gone. The rows fix the reading rules: id and co may be attributes or child elements,
// and the attribute wins (co='3' over 9). Elements with other names and i elements in a nested jl
// are passed over, and "1x" counts as 1.
TEST_F(WeeklyTravel, RewardTextsGiveOneCellPerItemAndAreReplacedWhenShownAgain) {
    const auto d = travel(1);
    const struct {
        const char* reward;
        Strings cells;
    } cases[] = {
        {kThree, {"3x2@0", "40x5@100", "41x1@200"}},
        {"<jl><i><id>40</id><co>7</co></i><i id='41' co='3'><co>9</co></i></jl>", {"40x7@0", "41x3@100"}},
        {"<jl><x id='40' co='1'/><i id='3' co='1x'/><jl><i id='41' co='1'/></jl></jl>", {"3x1@0"}},
        {"<jl/>", {}},
        {"", {}},
        {"<jl><i id='3' co='2'/>", {}},  // malformed: no cell, the window goes on
        {"no markup", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reward);
        d->setTaskInfo(quest(6001, "任务", c.reward));
        EXPECT_EQ(cells(*d), c.cells);
    }
    // The last row left no cells, so a null record must neither add any nor fail.
    d->setTaskInfo(nullptr);
    EXPECT_TRUE(cells(*d).empty()) << "none changes nothing";
    // The kept record is a copy.
    const auto q = quest(6002, "任务", kThree);
    d->setTaskInfo(q);
    // Changing the caller's record afterwards must not reach the window, which keeps id 6002.
    q->id = 1;
    EXPECT_EQ(d->m_taskInfo->id, 6002);
}

// The first table presses buttons, the second feeds in script answers. A hand-in only sends its
// call and leaves the window open; it is the answer that closes it. In the travel window buttons
// 11 and 7 send the same call with 1 and 0 as first argument, while button 10 closes without any
// call.
TEST_F(WeeklyTravel, HandInsAcceptAndCloseSendTheirCallsAndOnlyAnswerTwoCloses) {
    const struct {
        bool travelWindow;
        int status;
        int button;
        Strings calls;
        bool closes;
    } cases[] = {
        {false, 2, 11, {"weekquest_wanchengrenwu(1,weektaskdialog`2)"}, false},
        {false, 2, 10, {}, true},
        {true, 0, 6, {"youliquest_jieshourenwu()"}, false},
        {true, 2, 11, {"youliquest_wanchengrenwu(1,youlitaskdialog`2)"}, false},
        {true, 2, 7, {"youliquest_wanchengrenwu(0,youlitaskdialog`2)"}, false},
        {true, 1, 10, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        std::shared_ptr<component::K3Dialog> d;
        if (c.travelWindow)
            d = travel(c.status);
        else
            d = weekly(c.status);
        // Clears what building the window may have sent, so the comparison sees the button's calls
        // alone.
        testsupport::forgetScriptCalls();
        d->getButton(c.button)->onClick();
        EXPECT_EQ(calls(), c.calls);
        // A closing window slides out first and is disposed at the end, so isDisposed() is read
        // only after the slide.
        slide();
        EXPECT_EQ(d->isDisposed(), c.closes);
        if (!c.closes) d->Close();
    }
    const struct {
        const char* answer;
        // The part before the first plus sign must be exactly 2: "2+1" closes, while "0+2", "20"
        // and "x2" do not.
        bool closes;
    } answers[] = {{"2", true}, {"2+1", true}, {"1", false}, {"0+2", false}, {"", false}, {"x2", false}, {"20", false}};
    for (bool travelWindow : {false, true}) {
        for (const auto& a : answers) {
            SCOPED_TRACE(std::string(a.answer) + (travelWindow ? " travel" : " weekly"));
            std::shared_ptr<component::K3Dialog> d;
            if (travelWindow)
                d = travel(2);
            else
                d = weekly(2);
            d->OnScriptMsg({a.answer});
            // An answer without arguments must do no harm, whether the window is still open or
            // already closing from the call before.
            d->OnScriptMsg({});
            slide();
            EXPECT_EQ(d->isDisposed(), a.closes);
            if (!a.closes) d->Close();
        }
    }
}

// Button 9 takes its command from the quest's goto_ text. With a link the window closes, even when
// the player is already on the target's map; without one it stays open and sends nothing.
TEST_F(WeeklyTravel, ContinueRunsTheTargetsLinkCommandAndClosesOnlyWithALink) {
    const struct {
        const char* target;
        int map;
        bool closes;
    } cases[] = {
        {"去<a href='event:findnpc`88`0`0`'>游侠</a>", 0, true},
        {"event:findnpc`88`0`0`'", 1008, true},  // also on the target's map
        {"no link", 0, false},
        {"", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        // Set before travel() builds the window, so that the window has the target from the start.
        hud->cur_YLTaskInfo.goto_ = c.target;
        gamemap::getme()->m_nMapID = c.map;
        const auto d = travel(1);
        testsupport::forgetScriptCalls();
        d->getButton(9)->onClick();
        slide();
        EXPECT_EQ(d->isDisposed(), c.closes);
        if (!c.closes) {
            EXPECT_TRUE(calls().empty());
            d->Close();
        }
    }
    // Of two links the first is taken, and the command ends at the apostrophe that closes the
    // attribute.
    EXPECT_EQ(youlitaskdialog::targetCommand("a<a href='event:findnpc`88`0`0`'>b</a><a href='event:x'>"), "findnpc`88`0`0`");
    // With no apostrophe the command runs to the end of the text.
    EXPECT_EQ(youlitaskdialog::targetCommand("event:findpoint`1`2`3"), "findpoint`1`2`3");
    // Without the "event:" prefix there is no command, even if the text looks like one.
    EXPECT_FALSE(youlitaskdialog::targetCommand("findnpc`88"));
}

// The limit applies to each axis by itself. At 105,95 the player is 5 off on both axes and the
// window stays, though the straight distance is about 7.1; at 106,100 or 100,94 one axis reaches 6
// and it closes.
TEST_F(WeeklyTravel, BothWindowsAreAnchoredAtTheirNpcAndCloseSixCellsAway) {
    for (int id : {704, 705}) {
        auto npc = addCreature<creatures::NPC>(std::to_string(id), 0, 0, 100, 100);
        npc->set_m_dwCretTypeId(id);
        // The creature is also entered in the manager's table by id, under the same number that
        // set-up gave the quest NPC.
        CreatureManager::m_NpcHashByID()->put(rt::Value(id), rt::Value(npc));
    }
    const struct {
        int x, y;
        bool closes;
    } cases[] = {{105, 95, false}, {95, 105, false}, {106, 100, true}, {100, 94, true}};
    for (bool travelWindow : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
            // Back to the start cell, so that every window is opened from the same place and not
            // from where the last row left the player.
            mp->set_m_nNewMapX(40);
            mp->set_m_nNewMapY(40);
            std::shared_ptr<component::K3Dialog> d;
            std::optional<component::NpcDialogCell> cell;
            if (travelWindow) {
                d = travel(2);
                cell = youlitaskdialog::instance()->npcCell();
            } else {
                d = weekly(2);
                cell = weektaskdialog::instance()->npcCell();
            }
            // Stops the test here if no cell was found, as the next lines read through the
            // optional.
            ASSERT_TRUE(cell);
            EXPECT_EQ(cell->x, 100);
            EXPECT_EQ(cell->y, 100);
            mp->set_m_nNewMapX(c.x);
            mp->set_m_nNewMapY(c.y);
            if (travelWindow)
                youlitaskdialog::instance()->CheckNpcDialog();
            else
                weektaskdialog::instance()->CheckNpcDialog();
            // The check sets isclosing at once; disposal follows only after the slide.
            EXPECT_EQ(d->isclosing, c.closes);
            slide();
            EXPECT_EQ(d->isDisposed(), c.closes);
            if (!c.closes) d->Close();
        }
    }
}

// Both pictures are taken at status 2, where text, reward cells and hand-in buttons are all shown.
// The weekly window is closed first, and the frames run by travel() give it time to slide out of
// the second picture.
TEST_F(WeeklyTravel, TheWindowsAsDrawn) {
    weekly(2);
    stage.frames(3);
    EXPECT_TRUE(stage.matchesReference("weekly_window"));
    weektaskdialog::instance()->Close();
    travel(2);
    stage.frames(3);
    EXPECT_TRUE(stage.matchesReference("travel_window"));
}

}  // namespace
