// The cross-server battle map against the test server: its stage shows the score board, which
// takes no touches and counts ten minutes down; the server's scores, kill count, two achievements
// at once and the victory come as the main screen's replies; the flag's NPC answers a tap from
// four cells with a notice only, and from three cells its capture runs to the report or is
// abandoned by a step; a refused capture closes unseen; the way back to town closes the board, and
// a later reply builds none. Entering again in the other camp swaps the captions.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "assetkit/MapWriter.h"
#include "component/K3Animation.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "devserver/AutoPlayScenario.h"
#include "devserver/BattleService.h"
#include "devserver/NpcTalkService.h"
#include "devserver/ScriptService.h"
#include "gamemap.h"
#include "questMsg/npcdialog.h"
#include "rt/Clock.h"
#include "rt/FileUtil.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/sprintf.h"
#include "support/HudLayout.h"
#include "support/KitAssets.h"
#include "support/KitTexts.h"
#include "support/Wait.h"
#include "support/creatures/OwnCharacterSession.h"
#include "support/map/MapViewFixture.h"
#include "ui/control.h"
#include "ui/sbk/KfyzFighting.h"
#include "ui/sbk/kfyzFlag.h"

namespace {

using ui::sbk::KfyzFighting;
using ui::sbk::kfyzFlag;
using Strings = std::vector<std::string>;

std::string kfsbk(int id) { return starling::utils::BdfManager::globalText("kfsbk", id); }

constexpr const char* kFlagId = "2147483695";

class BattleMapEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    void SetUp() override {
        const std::string world = rt::readFileText(maptest::sourceDir() + "/assets/creatures/world.txt", 1 << 20);
        const auto scenario = devserver::parseAutoPlayScenario(world);
        extraMaps.push_back(assetkit::MapWriter::fromSource(
            rt::readFileText(maptest::sourceDir() + "/assets/maps/10.txt", 1 << 20)));
        gameAsRoot = true;  // every tap passes the game's touch routing, as in the client
        enterWorld(scenario.world, false, [&] {
            scripts = std::make_unique<devserver::ScriptService>(game, 0);
            for (const auto& a : scenario.answers) scripts->answer(a);
            auto lines = devserver::NpcTalkScenario::parse(world);
            talks = std::make_unique<devserver::NpcTalkService>(game, std::move(lines.talks), std::move(lines.answers));
            battle = std::make_unique<devserver::BattleService>(
                *scripts,
                devserver::parseBattle(rt::readFileText(maptest::sourceDir() + "/assets/activities/battle.txt", 1 << 20)));
            battle->serveMap(game, [this](const devserver::StageEntry& e) { worldService->sendStage(e); },
                             [this](const devserver::Bytes& m) { worldService->send(m); },
                             devserver::StageEntry{101, 1, kStartX, kStartY}, 1000);
            installUiLayers({"ui_base", "ui_control", "ui_kfyzfight", "ui_npctalk", "ui_randomStar"});
            for (const char* layout : {"kfyzFighting", "miningexp", "questdialog"}) testsupport::installKitLayout(dir, layout);
        });
        testsupport::loadKitAssets(*stage, dir, {"ui_base", "ui_control", "ui_kfyzfight", "ui_npctalk", "ui_randomStar"});
        testsupport::installKitTexts({"battle.json", "npctalk.json"});
        hud = ui::control::getme();
        hud->setVisible(true);
        ASSERT_TRUE(within([&] { return hud->nComplete && hud->stage(); }));
        mp()->set_m_nLevel(20);  // the flag's function row asks for level 1
    }
    void TearDown() override {
        if (auto d = kfyzFlag::instance()) d->Close();
        if (auto d = questMsg::npcdialog::instance()) d->Close();
        if (hud) hud->closeActiveWicket();
        hud.reset();
        battle.reset();
        talks.reset();
        scripts.reset();
        OwnCharacterSession::TearDown();
    }
    // Frames until done, for at most kFeedBudget of real time. The battle's replies follow the
    // server's real clock from the stage-ready report on, so each frame also gives it a
    // millisecond: the client's fake clock (the board counts ten minutes down on it) then runs
    // at most 16 times as fast as the server's.
    static constexpr std::chrono::seconds kFeedBudget{30};
    bool within(const std::function<bool()>& done) {
        return testsupport::waitWithin(kFeedBudget, done, [&] {
            tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
    }
    // Taps the ground of the cell and runs frames until the character stands on it (each step
    // waits for the server's answer).
    bool walkTo(int x, int y) {
        tapGround(x, y);
        return within([&] {
            return mp()->m_nMapX == x && mp()->m_nMapY == y && !mp()->m_boLock &&
                   mp()->nState() == creatures::enumCreature::STATE_STAND;
        });
    }
    Strings calls(const std::string& head) const {
        Strings out;
        for (const auto& r : records("script"))
            if (r.rfind("script " + head, 0) == 0) out.push_back(r.substr(7));
        return out;
    }
    size_t recorded(const std::string& record) const {
        const auto r = battle->records();
        return static_cast<size_t>(std::count(r.begin(), r.end(), record));
    }
    bool onMap(int map) {
        return within([&] { return gm->m_nMapID == map && !gamemap::boIsChangeMap && mp()->m_nMapX > 0; });
    }
    // The board once shown and laid out.
    std::shared_ptr<KfyzFighting> board() {
        std::shared_ptr<KfyzFighting> d;
        if (!within([&] { return (d = KfyzFighting::instance()) && d->visible() && d->nComplete; })) {
            ADD_FAILURE() << "not in time";
            return nullptr;
        }
        return d;
    }
    static std::string label(const KfyzFighting& d, int id) { return d.getLabel(id)->text(); }
    // The flag's NPC tapped, once past the NPC's tap throttle.
    void tapFlag() {
        settle(40);
        tapOn(creature(kFlagId));
    }

    std::unique_ptr<devserver::ScriptService> scripts;
    std::unique_ptr<devserver::NpcTalkService> talks;
    std::unique_ptr<devserver::BattleService> battle;
    std::shared_ptr<ui::control> hud;
};

TEST_F(BattleMapEndToEnd, TheBoardFollowsTheServerTheFlagIsTakenAndTheTownClosesIt) {
    battle->enterMap(1);
    ASSERT_TRUE(onMap(3060));
    const auto d = board();
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->touchable()) << "touches pass through";
    EXPECT_EQ(label(*d, 21), "00:10:00");
    const int64_t shown = rt::getTimer();

    // The scores for camp 1.
    ASSERT_TRUE(within([&] { return label(*d, 14) == "35"; })) << label(*d, 14);
    EXPECT_EQ(label(*d, 12), kfsbk(24));
    EXPECT_EQ(label(*d, 16), kfsbk(25));
    EXPECT_EQ(label(*d, 18), "20");
    const auto bar = d->getPanel(13);
    ASSERT_TRUE(bar->clipRect());
    EXPECT_DOUBLE_EQ(bar->clipRect()->width, bar->width() * 35 / 200);
    EXPECT_EQ(label(*d, 19), starling::utils::sprintf(kfsbk(23), std::string("200")));

    // The kill count "12": two digits at 0 and 34, the panel 68 wide right-aligned at 46.
    const auto kills = d->getPanel(7);
    ASSERT_TRUE(within([&] { return kills->numChildren() == 2; }));
    EXPECT_EQ(kills->getChildAt(0)->x(), 0);
    EXPECT_EQ(kills->getChildAt(1)->x(), 34);
    EXPECT_EQ(kills->width(), 68);
    EXPECT_EQ(kills->x(), 46);

    // Two achievements in one push: the second only after the first's time.
    ASSERT_TRUE(within([&] { return label(*d, 9) == "三连杀"; }));
    const int64_t first = rt::getTimer();
    ASSERT_TRUE(within([&] { return label(*d, 9) == "四连杀"; }));
    EXPECT_GE(rt::getTimer() - first, KfyzFighting::kStayMs);

    // The victory, once; the board stays.
    ASSERT_TRUE(within([&] { return d->m_cSuccessAni->visible(); }));
    EXPECT_FALSE(d->m_cFailAni->visible());
    EXPECT_TRUE(KfyzFighting::instance());
    // The count-down on the client's clock.
    ASSERT_TRUE(within([&] { return rt::getTimer() - shown >= 2000; }));
    EXPECT_NE(label(*d, 21), "00:10:00");

    // The flag from four cells: a notice, nothing asked.
    ASSERT_TRUE(within([&] { return creature(kFlagId) != nullptr; }));
    ASSERT_EQ(mp()->m_nMapY - creature(kFlagId)->m_nMapY, 3) << "the hero arrives three cells away";
    ASSERT_TRUE(walkTo(15, 19));
    tapFlag();
    settle(60);
    ASSERT_TRUE(sentArrived());
    EXPECT_TRUE(records("talk").empty());
    EXPECT_FALSE(kfyzFlag::instance());

    // From three cells: the talk routes to the capture, which the server allows; the bar fills
    // and the capture is reported once, then the window closes.
    ASSERT_TRUE(walkTo(15, 18));
    tapFlag();
    std::shared_ptr<kfyzFlag> flag;
    ASSERT_TRUE(within([&] { return (flag = kfyzFlag::instance()) && flag->running(); }))
        << ::testing::PrintToString(records("talk")) << ::testing::PrintToString(calls("KuaFuFIVE"));
    EXPECT_EQ(calls("KuaFuFIVE_ZHANLING"), Strings{"KuaFuFIVE_ZHANLING(kfyzFlag`1,718,0)"});
    ASSERT_TRUE(within([&] { return recorded("flag taken 718") == 1; }));
    ASSERT_TRUE(within([&] { return !kfyzFlag::instance(); }));
    flag.reset();

    // A step off the cell abandons it: nothing reported.
    tapFlag();
    ASSERT_TRUE(within([&] { return (flag = kfyzFlag::instance()) && flag->running(); }));
    ASSERT_TRUE(walkTo(16, 18));
    EXPECT_FALSE(kfyzFlag::instance());
    flag.reset();

    // Refused: the hidden window closes unseen.
    battle->refuseFlag(true);
    tapFlag();
    ASSERT_TRUE(within([&] { return recorded("flag refuse") == 1; }));
    ASSERT_TRUE(handledAll());
    EXPECT_FALSE(kfyzFlag::instance());
    settle(60);
    ASSERT_TRUE(sentArrived());
    EXPECT_EQ(recorded("flag taken 718"), 1u);
    EXPECT_EQ(calls("KuaFuFIVE_ZHANLING").size(), 4u);

    // Back in town: the board closes, and a later reply builds none.
    battle->leaveMap();
    ASSERT_TRUE(onMap(101));
    ASSERT_TRUE(within([&] { return !KfyzFighting::instance(); }));
    scripts->push({"opendialog`control`64+1=50+2=20+200", "opendialog`control`65+3"});
    ASSERT_TRUE(handledAll());
    EXPECT_FALSE(KfyzFighting::instance());

    // Again in camp 2: the captions swap on a new board.
    battle->enterMap(2);
    ASSERT_TRUE(onMap(3060));
    const auto again = board();
    ASSERT_TRUE(again);
    EXPECT_NE(again, d);
    ASSERT_TRUE(within([&] { return label(*again, 14) == "35"; }));
    EXPECT_EQ(label(*again, 12), kfsbk(25));
    EXPECT_EQ(label(*again, 16), kfsbk(24));
}

}  // namespace
