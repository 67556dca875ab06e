// The weekly, travel and mining quests against the test server's quest chains
// (assets/activities/quests.txt) in the sample town: the completed weekly quest handed in at its
// NPC; the travel quest accepted, shown again under way, its premium hand-in refused and the
// other taken, the next ring accepted and followed to its target; the mining quest's line and
// rewards at NPC 99, accepted and on to the mine; a gathering on the town's gathering point
// reported once.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "creatures/MainPlayer.h"
#include "devserver/AutoPlayScenario.h"
#include "devserver/NpcTalkService.h"
#include "devserver/QuestChainService.h"
#include "devserver/ScriptService.h"
#include "gamemap.h"
#include "rt/FileUtil.h"
#include "support/HudLayout.h"
#include "support/KitAssets.h"
#include "support/KitTexts.h"
#include "support/creatures/OwnCharacterSession.h"
#include "support/starling/Tap.h"
#include "support/map/MapViewFixture.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/mining/miningDialog.h"
#include "ui/mining/miningExpDialog.h"
#include "ui/randomStar/weektaskdialog.h"
#include "ui/randomStar/youlitaskdialog.h"

namespace {

using ui::mining::miningDialog;
using ui::mining::miningExpDialog;
using ui::randomStar::weektaskdialog;
using ui::randomStar::youlitaskdialog;
using Strings = std::vector<std::string>;

// The sample world's NPCs.
constexpr const char* kTravelNpc = "2147483672";
constexpr const char* kWeeklyNpc = "2147483673";
constexpr const char* kMiningNpc = "2147483674";
constexpr const char* kOre = "2004";

class NpcQuestsEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    void SetUp() override {
        const std::string world = rt::readFileText(maptest::sourceDir() + "/assets/creatures/world.txt", 1 << 20);
        const auto scenario = devserver::parseAutoPlayScenario(world);
        auto all = devserver::parseQuestChains(rt::readFileText(maptest::sourceDir() + "/assets/activities/quests.txt", 1 << 20));
        for (auto& c : all)
            if (c.prefix != "huanrenwu") chains.push_back(c);
        ASSERT_EQ(chains.size(), 3u);
        gameAsRoot = true;  // every tap passes the game's touch routing, as in the client
        enterWorld(scenario.world, false, [&] {
            scripts = std::make_unique<devserver::ScriptService>(game, 0);
            // The chains' calls are the chain service's.
            for (const auto& a : scenario.answers) {
                const std::string chain = devserver::questChainOf(a.function);
                if (std::none_of(chains.begin(), chains.end(), [&](const auto& c) { return c.prefix == chain; })) scripts->answer(a);
            }
            talks = std::make_unique<devserver::NpcTalkService>(
                game, std::vector<devserver::NpcTalkLine>{{2147483672u, "<npc npcname='游历使者' text='游历' id='704'/>"},
                                                          {2147483673u, "<npc npcname='周常使者' text='周任务' id='705'/>"},
                                                          {2147483674u, "<npc npcname='矿工' text='挖矿' id='99'/>"}});
            service = std::make_unique<devserver::QuestChainService>(game, *scripts, chains);
            installUiLayers({"ui_base", "ui_control", "ui_npctalk", "ui_randomStar", "itemicons"});
            for (const char* layout : {"questdialog", "ui_weektaskdialog", "ui_youlidialog", "mining", "miningexp"})
                testsupport::installKitLayout(dir, layout);
        });
        testsupport::loadKitAssets(*stage, dir, {"ui_base", "ui_control", "ui_npctalk", "ui_randomStar", "itemicons"});
        testsupport::installKitTexts({"mining.json", "npctalk.json", "tracker.json"});
        hud = ui::control::getme();
        hud->setVisible(true);
        ASSERT_TRUE(run([&] { return hud->nComplete && hud->stage(); }));
        mp()->set_m_nLevel(50);
        ASSERT_TRUE(run([&] { return creature(kTravelNpc) && creature(kWeeklyNpc) && creature(kMiningNpc); }, 300));
        service->sendRings();
        for (const char* chain : {"weekquest", "youliquest", "wakuang"}) service->offerRing(chain);
        ASSERT_TRUE(run([&] { return hud->cur_WEEKTaskStatus == 2 && hud->cur_YLTaskInfo.rtaskinfo; }, 600));
    }
    void TearDown() override {
        for (const auto& d : std::vector<std::shared_ptr<component::K3Dialog>>{
                 weektaskdialog::instance(), youlitaskdialog::instance(), miningDialog::instance(), miningExpDialog::instance()})
            if (d) d->Close();
        hud.reset();
        service.reset();
        talks.reset();
        scripts.reset();
        OwnCharacterSession::TearDown();
    }
    void tick() override {
        OwnCharacterSession::tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // lets the answers arrive
    }
    Strings callsSince(size_t mark) const {
        Strings out;
        const auto all = scripts->calls();
        for (size_t i = mark; i < all.size(); ++i) out.push_back(all[i].text);
        return out;
    }
    size_t mark() const { return scripts->calls().size(); }
    bool sent(size_t since, const std::string& part) const {
        const Strings c = callsSince(since);
        return std::any_of(c.begin(), c.end(), [&](const std::string& s) { return s.find(part) != std::string::npos; });
    }
    template <class D>
    std::shared_ptr<D> talkTo(const char* npc) {
        settle(40);  // past the NPC's tap throttle
        tapOn(creature(npc));
        std::shared_ptr<D> d;
        if (!run([&] { return (d = D::instance()) && d->nComplete && d->visible() && d->x() == 0; }, 900)) {
            ADD_FAILURE() << "not in time";
            return nullptr;
        }
        return d;
    }
    template <class D>
    bool gone() {
        return run([&] { return !D::instance(); }, 600);
    }
    // The travel window, if the walk on to the target has not left it behind yet, closed with
    // its close button; the character stopped.
    void closeTravelWindow() {
        if (const auto w = youlitaskdialog::instance(); w && !w->isclosing) {
            EXPECT_EQ(visibleOf(*w, {6, 9}), "6") << "the buttons of the status at the build";
            ASSERT_TRUE(testsupport::tap(*stage, *w->getButton(10)));
        }
        ASSERT_TRUE(gone<youlitaskdialog>());
        mp()->m_boAutoQuest = false;
        gm->ClearMapRoadPoint();
    }
    static std::string visibleOf(const component::K3Dialog& d, const std::vector<int>& ids) {
        std::string out;
        for (int id : ids)
            if (const auto c = d.getComponent(id); c && c->visible()) out += (out.empty() ? "" : ",") + std::to_string(id);
        return out;
    }
    static std::vector<int> cellXs(const component::K3Dialog& d) {
        std::vector<int> out;
        const auto p = d.getPanel(4);
        for (int i = 0; i < p->numChildren(); ++i) out.push_back(static_cast<int>(p->getChildAt(i)->x()));
        return out;
    }

    std::vector<devserver::QuestChain> chains;
    std::unique_ptr<devserver::ScriptService> scripts;
    std::unique_ptr<devserver::NpcTalkService> talks;
    std::unique_ptr<devserver::QuestChainService> service;
    std::shared_ptr<ui::control> hud;
};

TEST_F(NpcQuestsEndToEnd, TheWeeklyQuestIsHandedInAtItsNpc) {
    auto d = talkTo<weektaskdialog>(kWeeklyNpc);
    ASSERT_TRUE(d);
    ASSERT_TRUE(d->npcCell());
    EXPECT_EQ(d->npcCell()->x, 51);
    EXPECT_TRUE(d->getLabel(3)->text().ends_with("周常使者</font><br>\t" + chains[0].dis)) << d->getLabel(3)->text();
    EXPECT_EQ(cellXs(*d), (std::vector<int>{0, 100, 200}));
    EXPECT_EQ(visibleOf(*d, {8, 11, 16}), "11,16");
    const size_t at = mark();
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(11)));
    ASSERT_TRUE(gone<weektaskdialog>()) << "the answer 2 closes it";
    EXPECT_EQ(callsSince(at).front(), "weekquest_wanchengrenwu(1,weektaskdialog`2)");
    EXPECT_EQ(service->chain("weekquest").circle, 1);
}

TEST_F(NpcQuestsEndToEnd, TheTravelQuestIsAcceptedHandedInAndFollowedToItsTarget) {
    // The traveller's figure on (51, 40) lies under the main screen's interface from the
    // start cell: the character goes nearer first.
    ASSERT_TRUE(walkTo(48, 40));
    // On offer: accept alone; the window stays.
    auto d = talkTo<youlitaskdialog>(kTravelNpc);
    ASSERT_TRUE(d);
    EXPECT_EQ(visibleOf(*d, {6, 7, 8, 9, 11, 16}), "6");
    size_t at = mark();
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(6)));
    EXPECT_FALSE(d->isclosing) << "accepting leaves the window open";
    ASSERT_TRUE(run([&] { return hud->cur_YLTaskStatus == 1; }, 600));
    EXPECT_EQ(callsSince(at).front(), "youliquest_jieshourenwu()");
    // (The tracker then walks the character on to the quest's target, which may leave the window
    // behind.)
    closeTravelWindow();

    // Under way: built anew with continue.
    d = talkTo<youlitaskdialog>(kTravelNpc);
    ASSERT_TRUE(d);
    EXPECT_EQ(visibleOf(*d, {6, 7, 8, 9, 11, 16}), "9");
    EXPECT_EQ(cellXs(*d), (std::vector<int>{0, 100, 200}));
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(10)));
    ASSERT_TRUE(gone<youlitaskdialog>());

    // Completed: the premium hand-in is refused (answer 1, the window stays), the other taken.
    service->completeRing("youliquest");
    ASSERT_TRUE(run([&] { return hud->cur_YLTaskStatus == 2; }, 600));
    d = talkTo<youlitaskdialog>(kTravelNpc);
    ASSERT_TRUE(d);
    EXPECT_EQ(visibleOf(*d, {6, 7, 8, 9, 11, 16}), "7,8,11,16");
    at = mark();
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(7)));
    ASSERT_TRUE(run([&] { return service->records().back() == "youliquest finish refused"; }, 600));
    settle(30);
    EXPECT_EQ(callsSince(at).front(), "youliquest_wanchengrenwu(0,youlitaskdialog`2)");
    EXPECT_EQ(youlitaskdialog::instance(), d);
    EXPECT_FALSE(d->isclosing);
    at = mark();
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(11)));
    ASSERT_TRUE(gone<youlitaskdialog>());
    EXPECT_EQ(callsSince(at).front(), "youliquest_wanchengrenwu(1,youlitaskdialog`2)");
    ASSERT_TRUE(run([&] { return hud->cur_YLTaskStatus == 0 && service->chain("youliquest").circle == 1; }, 600));

    // The next ring accepted and followed to NPC 88 on the hunting map 1008.
    d = talkTo<youlitaskdialog>(kTravelNpc);
    ASSERT_TRUE(d);
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(6)));
    ASSERT_TRUE(run([&] { return hud->cur_YLTaskStatus == 1; }, 600));
    closeTravelWindow();
    d = talkTo<youlitaskdialog>(kTravelNpc);
    ASSERT_TRUE(d);
    at = mark();
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(9)));
    ASSERT_TRUE(gone<youlitaskdialog>());
    ASSERT_TRUE(run([&] { return sent(at, "findnpc`88`0`0`"); }, 300)) << (callsSince(at).empty() ? "" : callsSince(at).front());
}

TEST_F(NpcQuestsEndToEnd, TheMiningQuestShowsItsLineAndRewardsAndLeadsToTheMine) {
    size_t at = mark();
    auto d = talkTo<miningDialog>(kMiningNpc);
    ASSERT_TRUE(d);
    EXPECT_TRUE(sent(at, "wakuangnumget(miningDialog`1)"));
    ASSERT_TRUE(run([&] { return d->getLabel(9)->text() == chains[2].line; }, 600));
    // The warrior sees the equipment for every job and his own, never the wizard's staff.
    std::vector<int> ids;
    const auto holder = d->getPanel(12);
    for (int i = 0; i < holder->numChildren(); ++i) {
        const auto frame = std::dynamic_pointer_cast<component::K3Panel>(holder->getChildAt(i));
        if (const auto c = frame ? std::dynamic_pointer_cast<ui::item::itembox>(frame->getChildAt(0)) : nullptr) ids.push_back(c->m_nItemId);
    }
    EXPECT_NE(std::find(ids.begin(), ids.end(), 10500), ids.end());
    EXPECT_NE(std::find(ids.begin(), ids.end(), 10501), ids.end());
    EXPECT_NE(std::find(ids.begin(), ids.end(), 10505), ids.end());
    EXPECT_EQ(std::find(ids.begin(), ids.end(), 10502), ids.end());
    EXPECT_EQ(visibleOf(*d, {6, 7, 13, 18}), "13");

    // Accepted: the tracker's update shows go, which leads to cell (22, 17) of the mine 1202.
    at = mark();
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(13)));
    ASSERT_TRUE(run([&] { return hud->cur_wakuangTaskStatus == 1 && visibleOf(*d, {6, 7, 13, 18}) == "6"; }, 600));
    EXPECT_EQ(callsSince(at).front(), "jieshouwakuangrenwu()");
    at = mark();
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(6)));
    ASSERT_TRUE(run([&] { return sent(at, "findpoint`1202`22`17"); }, 300));
}

TEST_F(NpcQuestsEndToEnd, AGatheringOnTheTownsGatheringPointIsReportedOnce) {
    const auto ore = creature(kOre);
    ASSERT_TRUE(ore);
    EXPECT_TRUE(ore->isCollection());
    mp()->set_m_pHitTarget(ore);
    const size_t at = mark();
    mp()->set_m_boIsColl(true);
    const auto bar = miningExpDialog::instance();
    ASSERT_TRUE(bar);
    ASSERT_TRUE(run([&] { return bar->nComplete && bar->progress() > 1500; }, 600)) << "filling";
    ASSERT_TRUE(run([&] { return !miningExpDialog::m_boIsRuning; }, 600));
    mp()->set_m_boIsColl(false);
    settle(60);
    const Strings c = callsSince(at);
    EXPECT_EQ(std::count(c.begin(), c.end(), "youliquest_caijikaishi(" + std::string(kOre) + ")"), 1);
    EXPECT_EQ(service->records().back(), "youliquest gathered " + std::string(kOre));
}

}  // namespace
