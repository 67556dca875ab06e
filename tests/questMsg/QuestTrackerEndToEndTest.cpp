// The quest tracker against the test server: the login list's main, branch and weekly rows, a
// progress message that walks the character along the main quest's link, a tap on the main row
// within and past the tap's slop, and the main quest's completion and finish.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "component/K3ListBox.h"
#include "devserver/AutoPlayScenario.h"
#include "devserver/QuestTrackerService.h"
#include "questMsg/questpanel.h"
#include "rt/FileUtil.h"
#include "support/KitAssets.h"
#include "support/creatures/OwnCharacterSession.h"
#include "support/starling/Tap.h"
#include "ui/control.h"

namespace {

using questMsg::questpanel;
using ui::control;

constexpr int kMain = 0;
constexpr int kBranch = 4;
constexpr int kWeekly = 7;
constexpr int kMainQuest = 101;

class QuestTrackerEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    void SetUp() override {
        const std::string world = rt::readFileText(maptest::sourceDir() + "/assets/creatures/world.txt", 1 << 20);
        quests = devserver::parseQuestLines(world);
        std::erase_if(quests, [](const devserver::QuestRecord& q) { return q.later; });
        devserver::QuestRecord weekly;
        weekly.id = 7001;
        weekly.type = kWeekly;
        weekly.name = "周常";
        weekly.target = "击败稻草人";
        quests.push_back(weekly);
        gameAsRoot = true;  // every tap passes the game's touch routing, as in the client
        enterWorld(devserver::parseAutoPlayScenario(world).world, false, [&] { installUiLayers({"ui_base", "ui_control"}); });
        testsupport::loadKitAssets(*stage, dir, {"ui_base", "ui_control"});
        hud = control::getme();
        hud->setVisible(true);
        ASSERT_TRUE(run([&] { return hud->nComplete && hud->stage(); }));
        tracker = hud->m_cQuestPanel;
        ASSERT_TRUE(tracker);
        // As after the main screen's start-up reply: the bridge runs the tracker's links.
        control::isluaReady = true;
    }
    void TearDown() override {
        control::isluaReady = false;
        tracker.reset();
        hud.reset();
        OwnCharacterSession::TearDown();
    }
    void tick() override {
        OwnCharacterSession::tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // lets the messages arrive
    }
    std::vector<int> kinds() const {
        std::vector<int> out;
        for (const auto& vo : tracker->taskShowLst) out.push_back(vo->_type);
        return out;
    }
    bool stands() const {
        return !mp()->m_boLock && mp()->nState() == creatures::enumCreature::STATE_STAND;
    }

    // A player's tap (it fails on what the player cannot reach).
    // (A row is aimed at near its top left, clear of the joystick's reach below the tracker.)
    ::testing::AssertionResult tapOn(const std::shared_ptr<starling::display::DisplayObject>& o) {
        if (!o) return ::testing::AssertionFailure() << "nothing to tap";
        auto tapped = testsupport::tap(*stage, *o, starling::geom::Point(30, 20));
        settle(2);
        return tapped;
    }

    std::vector<devserver::QuestRecord> quests;
    std::shared_ptr<control> hud;
    std::shared_ptr<questpanel> tracker;
};

TEST_F(QuestTrackerEndToEnd, TheServersQuestsFromTheLoginListToTheMainQuestsFinish) {
    // The entry's own turn is the world's first step record.
    const size_t entered = records("step").size();
    worldService->send(devserver::makeQuestLogin(quests));
    ASSERT_TRUE(run([&] { return kinds() == std::vector<int>{kMain, kBranch, kWeekly}; }, 600)) << "main, branch, weekly";
    EXPECT_EQ(tracker->list()->comCount(), 3);
    EXPECT_NE(tracker->getvo(kMain)->_title.find("(未完成)"), std::string::npos);
    settle(60);
    EXPECT_EQ(records("step").size(), entered) << "the login list's main quest does not walk";
    EXPECT_FALSE(hud->getAutoRoad());

    // A progress message walks along the main quest's link.
    worldService->send(devserver::makeQuestProgress(kMainQuest, 1));
    ASSERT_TRUE(run([&] { return records("step").size() > entered; }, 600)) << "the character walks";
    EXPECT_TRUE(hud->getAutoRoad());
    EXPECT_EQ(hud->cur_AutoRoadStr, tracker->strGotoNext);
    EXPECT_EQ(mp()->m_nFindNpc, 500);

    // Stopped and back on the start cell, a tap on the main row: a finger moved 16 px does
    // nothing, 15 px walks.
    tracker->stopAutoRoad();
    mp()->m_nFindNpc = 0;
    ASSERT_TRUE(walkTo(kStartX, kStartY));
    settle(30);
    ASSERT_TRUE(stands());
    ASSERT_EQ(mp()->m_nMapX, kStartX);
    const auto main = tracker->getvo(kMain);
    ASSERT_TRUE(main);
    const size_t steps = records("step").size();
    tracker->m_startMovePoint = {0, 300};
    tracker->clickdistribut(main, 316);
    settle(60);
    EXPECT_EQ(records("step").size(), steps);
    EXPECT_EQ(mp()->m_nMapX, kStartX);
    tracker->m_startMovePoint = {0, 300};
    tracker->clickdistribut(main, 315);
    EXPECT_TRUE(run([&] { return records("step").size() > steps; }, 600)) << "the tap walks";
    EXPECT_EQ(mp()->m_nFindNpc, 500);
    EXPECT_EQ(hud->lastClickQuest, main);

    // Completed: the title says so, the tracker selects the row and auto-attack stops.
    mp()->set_m_boAutoAttack(true);
    worldService->send(devserver::makeQuestProgress(kMainQuest, 2));
    ASSERT_TRUE(run([&] { return tracker->getvo(kMain)->_title.find("(完成)") != std::string::npos; }, 600));
    EXPECT_FALSE(mp()->m_boAutoAttack());
    ASSERT_TRUE(tracker->selectMcpanel);
    const auto* frameOn = dynamic_cast<questMsg::taskCell*>(tracker->selectMcpanel->parent());
    ASSERT_TRUE(frameOn) << "the selection frame is on a row";
    EXPECT_EQ(frameOn->_type, kMain);

    // Finished: the row and the quest go.
    worldService->send(devserver::makeQuestFinish(kMainQuest));
    ASSERT_TRUE(run([&] { return tracker->getvo(kMain) == nullptr; }, 600));
    EXPECT_FALSE(tracker->getNowQuest()->containsKey(rt::Value(kMainQuest)));
    EXPECT_EQ(kinds(), (std::vector<int>{kBranch, kWeekly}));
}

TEST_F(QuestTrackerEndToEnd, AChoiceOpenedFromTheMainRowStaysUntilTheMapIsTapped) {
    // The main quest's link offers a choice.
    for (auto& q : quests)
        if (q.id == kMainQuest) q.target = "去见<a href='event:openChoose`3'>老者</a>";
    worldService->send(devserver::makeQuestLogin(quests));
    ASSERT_TRUE(run([&] { return kinds() == std::vector<int>{kMain, kBranch, kWeekly}; }, 600));
    const auto row = [&](int kind) -> std::shared_ptr<starling::display::DisplayObject> {
        for (int i = 0; i < tracker->list()->comCount(); ++i)
            if (const auto cell = std::dynamic_pointer_cast<questMsg::taskCell>(tracker->list()->getcom(i));
                cell && cell->_type == kind)
                return cell;
        return nullptr;
    };
    ASSERT_TRUE(run([&] { return row(kMain) && row(kMain)->stage(); }, 600));
    const auto& choice = tracker->m_cChooseList;
    ASSERT_FALSE(choice->visible());

    ASSERT_TRUE(tapOn(row(kMain)));
    EXPECT_EQ(hud->lastClickQuest, tracker->getvo(kMain));
    EXPECT_TRUE(choice->visible()) << "the main row's choice stays open after its tap";

    const auto ground = cellOnStage(kStartX + 3, kStartY);
    stage->tap(ground.x, ground.y);
    settle(2);
    EXPECT_FALSE(hud->lastClickQuest) << "a tap away from the tracker forgets its row";
    EXPECT_FALSE(choice->visible()) << "and closes the choice";
    ASSERT_TRUE(mp()->lastTouch()) << "the tap on the ground walks";
    EXPECT_EQ(mp()->lastTouch()->x, static_cast<int>(ground.x));
}

}  // namespace
