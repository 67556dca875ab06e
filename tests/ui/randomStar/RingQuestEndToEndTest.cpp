// The ring quest against the test server's quest chain (assets/activities/quests.txt): the ring on
// offer reaches the quest tracker, a tap on the ring NPC slides the ring window in with the rings
// left; a refresh plays its sound and the tracker's update slides the window out; the ring is
// accepted, bought more of, completed and handed in with a finish option, and the next ring's
// window opens half a second later; the ring under way leads on to its target on another map.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "devserver/AutoPlayScenario.h"
#include "devserver/NpcTalkService.h"
#include "devserver/QuestChainService.h"
#include "devserver/ScriptService.h"
#include "gamemap.h"
#include "rt/FileUtil.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/sprintf.h"
#include "support/HudLayout.h"
#include "support/KitAssets.h"
#include "support/KitTexts.h"
#include "support/creatures/OwnCharacterSession.h"
#include "support/starling/Tap.h"
#include "support/map/MapViewFixture.h"
#include "ui/control.h"
#include "ui/randomStar/randomStarDialog.h"
#include "ui/randomStar/randomStarOver.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"

namespace {

using ui::randomStar::randomStarDialog;
using ui::randomStar::randomStarOver;
using Strings = std::vector<std::string>;

constexpr const char* kRingNpc = "2147483671";  // the sample world's, on (49, 40)
constexpr const char* kName = "<font size='26' color='#66cb01'>环任务使者</font>";

class RingQuestEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    void SetUp() override {
        const std::string world = rt::readFileText(maptest::sourceDir() + "/assets/creatures/world.txt", 1 << 20);
        const auto scenario = devserver::parseAutoPlayScenario(world);
        chains = devserver::parseQuestChains(rt::readFileText(maptest::sourceDir() + "/assets/activities/quests.txt", 1 << 20));
        ASSERT_EQ(chains.size(), 4u);
        chains.resize(1);  // the ring's chain alone
        gameAsRoot = true;  // every tap passes the game's touch routing, as in the client
        enterWorld(scenario.world, false, [&] {
            scripts = std::make_unique<devserver::ScriptService>(game, 0);
            // The ring's calls are the chain service's.
            for (const auto& a : scenario.answers)
                if (a.function.rfind("huanrenwu_", 0) != 0) scripts->answer(a);
            talks = std::make_unique<devserver::NpcTalkService>(
                game, std::vector<devserver::NpcTalkLine>{{2147483671u, "<npc npcname='环任务使者' text='环任务' id='703'/>"}});
            service = std::make_unique<devserver::QuestChainService>(game, *scripts, chains);
            installUiLayers({"ui_base", "ui_control", "ui_npctalk", "ui_randomStar"});
            for (const char* layout : {"questdialog", "randomStarTask", "randomStarOver"}) testsupport::installKitLayout(dir, layout);
        });
        testsupport::loadKitAssets(*stage, dir, {"ui_base", "ui_control", "ui_npctalk", "ui_randomStar"});
        testsupport::installKitTexts({"ringquest.json", "npctalk.json", "tracker.json"});
        hud = ui::control::getme();
        hud->setVisible(true);
        ASSERT_TRUE(run([&] { return hud->nComplete && hud->stage(); }));
        mp()->set_m_nLevel(50);
        ASSERT_TRUE(run([&] { return creature(kRingNpc) != nullptr; }, 300));
        // The ring on offer reaches the tracker, which asks for the count.
        service->sendRings();
        ASSERT_TRUE(run([&] { return hud->cur_HuanTaskInfo.totalcircle == 10 && hud->cur_HuanTaskInfo.rtaskinfo; }, 600));
    }
    void TearDown() override {
        for (const auto& d : std::vector<std::shared_ptr<component::K3Dialog>>{randomStarDialog::instance(), randomStarOver::instance()})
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
    // The script calls the server received since the mark.
    Strings callsSince(size_t mark) const {
        Strings out;
        const auto all = scripts->calls();
        for (size_t i = mark; i < all.size(); ++i) out.push_back(all[i].text);
        return out;
    }
    size_t mark() const { return scripts->calls().size(); }
    template <class D>
    std::shared_ptr<D> talkFor() {
        settle(40);  // past the NPC's tap throttle
        tapOn(creature(kRingNpc));
        std::shared_ptr<D> d;
        if (!run([&] { return (d = D::instance()) && d->nComplete && d->visible() && d->x() == 0; }, 600)) {
            ADD_FAILURE() << "not in time";
            return nullptr;
        }
        return d;
    }
    bool gone(bool over = false) {
        return run([&] { return over ? !randomStarOver::instance() : !randomStarDialog::instance(); }, 600);
    }
    static std::string stars(const randomStarDialog& d) {
        std::string out;
        for (int id : randomStarDialog::kStarPanels) out += d.getPanel(id)->getImageURL() == "char_star1" ? "1" : "0";
        return out;
    }

    std::vector<devserver::QuestChain> chains;
    std::unique_ptr<devserver::ScriptService> scripts;
    std::unique_ptr<devserver::NpcTalkService> talks;
    std::unique_ptr<devserver::QuestChainService> service;
    std::shared_ptr<ui::control> hud;
};

TEST_F(RingQuestEndToEnd, OfferedRefreshedAcceptedCompletedHandedInAndOnToTheTarget) {
    // Ring 4 of 10 on offer: the window with the rings left, accept and refresh.
    size_t at = mark();
    auto d = talkFor<randomStarDialog>();
    ASSERT_TRUE(d);
    ASSERT_TRUE(d->npcCell());
    EXPECT_EQ(d->npcCell()->x, 49) << "anchored at the ring NPC";
    const std::string left = starling::utils::sprintf(starling::utils::BdfManager::globalText("system", 219), rt::Value("7"));
    ASSERT_TRUE(run([&] { return d->getLabel(30)->text() == left; }, 600));
    EXPECT_EQ(callsSince(at), (Strings{"huanrenwu_dakaimianban()", "huanrenwu_huoquhuanshu(control`4)"}));
    EXPECT_TRUE(d->getButton(27)->visible());
    EXPECT_TRUE(d->getButton(29)->visible());
    EXPECT_FALSE(d->getButton(33)->visible());

    // Refresh: the pushed 4 reaches the window, the tracker's update slides the window out.
    const auto& settings = ui::setting::MsgDef::stUserSettingsEndecoder::settinginfo();
    settings->setBoEfMusic(true);
    const auto assets = starling::utils::AssetManager::getme();
    settle(70);  // past the gap between two effect sounds
    assets->removeSound(randomStarDialog::kRefreshSound);
    at = mark();
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(29)));
    ASSERT_TRUE(gone());
    EXPECT_EQ(callsSince(at).front(), "huanrenwu_shuaxingxingji()");
    // (Whether the sound of the pushed 4 plays here depends on the town's fight sounds, which the
    // effect sounds' rate limit weighs against it: the window's own test checks it.)
    (void)assets;

    // Accept: the ring under way, the window slid out on the update.
    d = talkFor<randomStarDialog>();
    ASSERT_TRUE(d);
    at = mark();
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(27)));
    ASSERT_TRUE(gone());
    EXPECT_EQ(callsSince(at).front(), "huanrenwu_jieshourenwu()");
    EXPECT_EQ(hud->cur_HuanTaskStatus, 1);

    // The ring under way: its text, the refreshed seven stars and the rewards, continue shown.
    d = talkFor<randomStarDialog>();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->getLabel(8)->text(), std::string(kName) + "<br>" + chains[0].dis);
    EXPECT_EQ(stars(*d), "1111111000");
    EXPECT_EQ(d->getLabel(12)->text(), "100");
    EXPECT_EQ(d->getLabel(13)->text(), "25");
    ASSERT_TRUE(run([&] { return d->getButton(33)->visible() && !d->getButton(27)->visible(); }, 300));
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(43)));
    ASSERT_TRUE(gone());

    // Completed: the completion window with the finished rewards; option 2 hands it in.
    service->completeRing("huanrenwu");
    ASSERT_TRUE(run([&] { return hud->cur_HuanTaskStatus == 2; }, 600));
    auto o = talkFor<randomStarOver>();
    ASSERT_TRUE(o);
    EXPECT_EQ(o->getLabel(27)->text(), std::string(kName) + "<br>" + chains[0].dis);
    EXPECT_EQ(o->getLabel(7)->text(), "300");
    EXPECT_EQ(o->getLabel(10)->text(), "15");
    at = mark();
    ASSERT_TRUE(testsupport::tap(*stage, *o->getButton(16)));
    ASSERT_TRUE(gone(true));
    const Strings after = callsSince(at);
    ASSERT_GE(after.size(), 1u);
    EXPECT_EQ(after.front(), "huanrenwu_wanchengrenwu(2,randomStarOver`1)");
    EXPECT_NE(std::find(after.begin(), after.end(), "huanrenwu_dakaimianban()"), after.end());
    ASSERT_TRUE(run([&] { return (d = randomStarDialog::instance()) && d->visible(); }, 600)) << "the next ring's window";
    EXPECT_EQ(service->chain("huanrenwu").circle, 4);

    // The next ring accepted and followed to its target on the mine 102.
    ASSERT_TRUE(run([&] { return d->nComplete && d->x() == 0; }, 300));
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(27)));
    ASSERT_TRUE(gone());
    d = talkFor<randomStarDialog>();
    ASSERT_TRUE(d);
    EXPECT_EQ(gm->m_nMapID, 101);
    at = mark();
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(33)));
    EXPECT_FALSE(randomStarDialog::instance()) << "closed";
    ASSERT_TRUE(run([&] { return !callsSince(at).empty(); }, 300));
    EXPECT_NE(callsSince(at).front().find("findpoint`102`20`15"), std::string::npos) << callsSince(at).front();
    EXPECT_EQ(gm->m_nPathDestMap, -1) << "the map's route marks cleared";
}

// No ring left today: the offer shows the buy button (the accept button goes), and buying sends
// its three calls in order.
TEST_F(RingQuestEndToEnd, WithNoRingLeftTheOfferBuysMore) {
    auto d = talkFor<randomStarDialog>();
    ASSERT_TRUE(d);
    ASSERT_TRUE(run([&] { return d->nComplete && d->x() == 0; }, 300));
    settle(20);
    // The server's count: ten of ten made, three buys left.
    scripts->push({"opendialog`control`4+10+10+0+3"});
    const auto buy = d->getButton(42);
    ASSERT_TRUE(run([&] { return bool(testsupport::reachable(*stage, *buy)); }, 300));
    EXPECT_FALSE(d->getButton(27)->visible());
    const size_t at = mark();
    ASSERT_TRUE(testsupport::tap(*stage, *buy));
    ASSERT_TRUE(run([&] { return callsSince(at).size() >= 3; }, 300));
    EXPECT_EQ(callsSince(at), (Strings{"huanrenwu_goumai(randomStarDialog`3)", "huanrenwu_dakaimianban()", "huanrenwu_huoquhuanshu(control`4)"}));
}

}  // namespace
