// The town guard's talk against the test server: a tap on the guard asks for its talk, the
// server's talk slides the window in with accept and the rewards of the player's job, the guard's
// next talk offers complete, whose press sends the choice, and the server's quest messages
// change the tracker; walking six cells away slides the window out and closes it.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "devserver/AutoPlayScenario.h"
#include "devserver/NpcTalkService.h"
#include "questMsg/npcdialog.h"
#include "questMsg/questpanel.h"
#include "rt/FileUtil.h"
#include "support/HudLayout.h"
#include "support/KitAssets.h"
#include "support/KitTexts.h"
#include "support/creatures/OwnCharacterSession.h"
#include "support/starling/Tap.h"
#include "ui/control.h"

namespace {

using questMsg::npcdialog;
using ui::control;

constexpr std::uint32_t kGuard = 2147483649u;

class NpcTalkEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    void SetUp() override {
        const std::string world = rt::readFileText(maptest::sourceDir() + "/assets/creatures/world.txt", 1 << 20);
        const auto scenario = devserver::NpcTalkScenario::parse(world);
        gameAsRoot = true;  // every tap passes the game's touch routing, as in the client
        enterWorld(devserver::parseAutoPlayScenario(world).world, false, [&] {
            talks = std::make_unique<devserver::NpcTalkService>(game, scenario.talks, scenario.answers);
            installUiLayers({"ui_base", "ui_control", "itemicons", "ui_npctalk"});
            testsupport::installKitLayout(dir, "questdialog");
        });
        testsupport::loadKitAssets(*stage, dir, {"ui_base", "ui_control", "itemicons", "ui_npctalk"});
        testsupport::installKitTexts({"npctalk.json"});
        hud = control::getme();
        hud->setVisible(true);
        ASSERT_TRUE(run([&] { return hud->nComplete && hud->stage(); }));
        ASSERT_TRUE(run([&] { return (guard = creature("2147483649")) != nullptr; }, 300));
    }
    void TearDown() override {
        if (auto d = npcdialog::instance()) d->Close();
        guard.reset();
        hud.reset();
        talks.reset();
        OwnCharacterSession::TearDown();
    }
    void tick() override {
        OwnCharacterSession::tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // lets the answers arrive
    }
    std::vector<std::string> talkRecords(const std::string& head) const {
        std::vector<std::string> out;
        for (const auto& r : talks->records())
            if (r.rfind(head, 0) == 0) out.push_back(r);
        return out;
    }
    std::vector<devserver::ReceivedMessage> sent(std::uint16_t id) const {
        std::vector<devserver::ReceivedMessage> out;
        for (const auto& m : game.received())
            if (m.id == id) out.push_back(m);
        return out;
    }
    // The window once its talk has come and its slide in is over.
    std::shared_ptr<npcdialog> talkWindow(size_t visits) {
        settle(40);  // past the NPC's tap throttle
        tapOn(guard);
        EXPECT_TRUE(run([&] { return talkRecords("visit").size() == visits; }, 600)) << "the tap asks for the talk";
        std::shared_ptr<npcdialog> d;
        if (!run([&] { return (d = npcdialog::instance()) && d->nComplete && d->visible() && d->m_nNpcId == 5; }, 600)) {
            ADD_FAILURE() << "not in time";
            return nullptr;
        }
        return d;
    }
    static bool shown(const std::shared_ptr<component::K3Component>& c) { return c && c->visible(); }

    std::unique_ptr<devserver::NpcTalkService> talks;
    std::shared_ptr<control> hud;
    std::shared_ptr<creatures::BaseCreature> guard;
};

TEST_F(NpcTalkEndToEnd, TheGuardsTalkItsChoiceAndTheServersQuestMessages) {
    mp()->m_nJob = creatures::enumCreature::JOB_WIZZARD;
    auto d = talkWindow(1);
    ASSERT_TRUE(d);
    EXPECT_EQ(talkRecords("visit").front(), "visit " + std::to_string(kGuard) + " 47 36");
    ASSERT_EQ(sent(0x0428).size(), 1u);
    EXPECT_LT(d->x(), -d->width() / 2) << "the slide starts left of the screen";
    settle(16);  // 256 ms
    EXPECT_EQ(d->x(), 0);
    EXPECT_EQ(d->y(), 0);
    EXPECT_TRUE(shown(d->m_cacceptBtn));
    EXPECT_FALSE(shown(d->m_ccompleteBtn));
    // Nine rewards less the warrior's sword: eight in two lines.
    const auto list = d->m_cJiangliTS;
    ASSERT_EQ(list->numChildren(), 8);
    const std::pair<int, int> at[] = {{0, 0}, {100, 0}, {200, 0}, {300, 0}, {0, 100}, {100, 100}, {200, 100}, {300, 100}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(list->getChildAt(i)->x(), at[i].first) << i;
        EXPECT_EQ(list->getChildAt(i)->y(), at[i].second) << i;
    }

    // The guard's next talk offers complete; its press sends one choice, and the server's
    // finish and create messages change the tracker.
    talks->setTalk({kGuard, "<npc npcname='守卫' text='辛苦了。' id='5'><q qid='1' ty='0' f='questfinish~1' tt='守城' t='巡逻' "
                            "text='干得好。'/><quest><a qid='1' f='questfinish~1'/></quest></npc>"});
    d = talkWindow(2);
    ASSERT_TRUE(d);
    settle(20);
    ASSERT_TRUE(shown(d->m_ccompleteBtn));
    EXPECT_TRUE(shown(d->getAnimation(36)));
    ASSERT_TRUE(testsupport::tap(*stage, *d->m_ccompleteBtn));
    ASSERT_TRUE(run([&] { return talkRecords("choose").size() == 1; }, 600));
    EXPECT_EQ(talkRecords("choose").front(), "choose type=0 f=questfinish~1 showone=1");
    const auto choice = sent(0x0901);
    ASSERT_EQ(choice.size(), 1u);
    EXPECT_EQ(choice[0].body().size(), 175u);
    const auto tracker = hud->m_cQuestPanel;
    EXPECT_TRUE(run(
        [&] {
            const auto vo = tracker->getvo(0);
            return vo && vo->_title.find("巡逻归来") != std::string::npos;
        },
        600))
        << "the created quest is tracked";
    EXPECT_TRUE(run([&] { return !npcdialog::instance(); }, 100)) << "the choice closes the window";
}

TEST_F(NpcTalkEndToEnd, WalkingSixCellsFromTheGuardSlidesTheWindowOutAndClosesIt) {
    auto d = talkWindow(1);
    ASSERT_TRUE(d);
    settle(20);
    // The guard stands on (47, 36): five rows below keeps the window, six closes it. The walk
    // goes down column 45, whose ground there no figure and not the window covers.
    ASSERT_TRUE(walkTo(45, 41));
    settle(5);
    EXPECT_EQ(npcdialog::instance(), d);
    EXPECT_FALSE(d->isclosing);
    ASSERT_TRUE(walkTo(45, 42));
    EXPECT_TRUE(run([&] { return !npcdialog::instance(); }, 100)) << "slid out and closed";
    EXPECT_TRUE(d->closed());
}

}  // namespace
