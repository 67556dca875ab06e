// The own character against the test server on the sample town, on the fake clock: taps on
// monsters walk the character to them and hit them until they die (one 0x0232 per hit, paced by
// the hit delay), the server's drops and piles are picked up one request at a time into the bag,
// and a full bag stops the requests. What the client sent is read from the server's records.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "CreatureManager.h"
#include "Game.h"
#include "StructDefines/stMapItem.h"
#include "creatures/MainPlayer.h"
#include "creatures/enumCreature.h"
#include "devserver/FightService.h"
#include "devserver/StepService.h"
#include "devserver/WorldService.h"
#include "gamecfg/SyntheticTables.h"
#include "mydb_gamecfg.h"
#include "rt/Function.h"
#include "starling/utils/HashMap.h"
#include "support/creatures/OwnCharacterSession.h"
#include "ui/bag.h"

namespace {

using creatures::enumCreature;

class MainPlayerEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    // Logs in with the fight setup and scenario lines of a world scenario and enters the town,
    // the game as the stage's root: every tap passes the game's touch routing, as in the client.
    void enter(const char* scenario) {
        gameAsRoot = true;
        enterWorld(devserver::parseWorldScenario(scenario), false);
    }

    // Runs frames until the server holds n more records of the kind than `before`, noting the
    // fake clock when each new one was seen.
    bool runUntilRecords(const std::string& kind, size_t before, size_t n, std::vector<int>& seenAt, int maxFrames,
                         const std::function<void()>& eachFrame = {}) {
        for (int i = 0; i < maxFrames; ++i) {
            for (size_t have = records(kind).size() - before; seenAt.size() < have;) seenAt.push_back(rt::getTimer());
            if (seenAt.size() >= n) return true;
            if (eachFrame) eachFrame();
            tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));  // lets the request arrive
        }
        return seenAt.size() >= n;
    }
    size_t itemsOnCell(int x, int y) const {
        auto cell = gm->m_ItemList->get(rt::Value(std::to_string(x) + "_" + std::to_string(y)))
                        .instanceAs<starling::utils::HashMap>();
        return cell ? static_cast<size_t>(cell->size()) : 0;
    }
    static size_t bagItems() { return ui::bag::m_cAllItemMap->items().size(); }
};

TEST_F(MainPlayerEndToEnd, ATapOnAFarMonsterStepsTowardsItThroughTheServer) {
    enter("target id=5002 hits=3 hp=90\n"
          "appear monster id=5002 x=48 y=40 typeid=3002 name=骷髅兵 hp=90\n");
    ASSERT_TRUE(run([&] { return creature("5002") != nullptr; }, 300));
    const auto skeleton = creature("5002");
    std::vector<int> seen;
    ASSERT_TRUE(runUntilRecords("step", records("step").size(), 1, seen, 100, [&] {
        if (seen.empty()) tapOn(skeleton);
    }));
    ASSERT_TRUE(worldService->waitForStep("step 46 40 accepted", std::chrono::seconds(2)));
    EXPECT_EQ(records("step").back(), "step x=46 y=40 dir=2 n=1 type=3") << "a run, one cell predicted";
    EXPECT_TRUE(records("fight").empty()) << "out of reach: no hit";
}

TEST_F(MainPlayerEndToEnd, ATapOnAnAdjacentMonsterSendsOneHitWithItsTemporaryId) {
    enter("target id=5001 hits=3 hp=90\n"
          "appear monster id=5001 x=46 y=40 typeid=3002 name=骷髅兵 hp=90\n");
    ASSERT_TRUE(run([&] { return creature("5001") != nullptr; }, 300));
    tapOn(creature("5001"));
    std::vector<int> seen;
    ASSERT_TRUE(runUntilRecords("fight", 0, 1, seen, 100));
    settle(40);  // within the 950 ms hit delay
    const auto fights = records("fight");
    ASSERT_EQ(fights.size(), 1u);
    EXPECT_EQ(fights[0], "fight by=1000 magic=1000 hit=0 target=5001 x=46 y=40");
    ASSERT_TRUE(run([&] { return creature("5001")->m_nHp() == 60; }, 200)) << "the server's hit came back";
    EXPECT_EQ(mp()->m_nDir(), 2) << "turned to the monster";
}

TEST_F(MainPlayerEndToEnd, TappingAMonsterWalksToItAndHitsUntilItDiesAndDropsItsLoot) {
    enter("target id=5002 hits=3 hp=90\n"
          "loot of=5002 id=71 base=40\n"
          "appear monster id=5002 x=48 y=40 typeid=3002 name=骷髅兵 hp=90\n");
    ASSERT_TRUE(run([&] { return creature("5002") != nullptr; }, 300));
    const auto skeleton = creature("5002");

    // A tap every 500 ms (the touch routing takes no more) once the figure shows on the drawn
    // ground: steps until beside it, then hits.
    int lastTap = -100000;
    auto tapping = [&] {
        if (static_cast<int>(rt::getTimer()) - lastTap < 500) return;
        const auto p = creaturePoint(*skeleton);
        if (!p || !mapAt(*p)) return;
        lastTap = rt::getTimer();
        EXPECT_TRUE(tapWorld(*p));
    };
    std::vector<int> hitsAt;
    ASSERT_TRUE(runUntilRecords("fight", 0, 3, hitsAt, 6000, tapping));
    EXPECT_GE(records("step").size(), 2u) << "walked two cells";
    EXPECT_EQ(mp()->m_nMapX, 47);
    for (size_t i = 1; i < hitsAt.size(); ++i) {
        EXPECT_GE(hitsAt[i] - hitsAt[i - 1], 950 - 48) << "hit " << i << " paced by the hit delay";
        EXPECT_LE(hitsAt[i] - hitsAt[i - 1], 1000 + 100) << "hit " << i << " at the next tap";
    }
    for (const auto& f : records("fight")) EXPECT_NE(f.find("target=5002"), std::string::npos) << f;
    ASSERT_TRUE(run([&] { return skeleton->nState() == enumCreature::STATE_DIE; }, 300));
    EXPECT_EQ(worldService->fight()->hitsOn(5002), 3);
    // The dying monster offers no figure to tap, and nothing more is sent.
    EXPECT_FALSE(creaturePoint(*skeleton));
    settle(150);
    EXPECT_EQ(records("fight").size(), 3u);

    // The drop lies on its cell, and the server keeps it there.
    ASSERT_TRUE(run([&] { return itemsOnCell(48, 40) == 1; }, 300));
    ASSERT_EQ(worldService->fight()->ground().size(), 1u);
    EXPECT_EQ(worldService->fight()->ground()[0].x, 48);
}

TEST_F(MainPlayerEndToEnd, ATapOnADropWalksOntoItAndPicksItUp) {
    enter("fight\n"
          "item id=71 x=47 y=40 base=40\n");
    ASSERT_TRUE(run([&] { return itemsOnCell(47, 40) == 1; }, 300));
    const size_t bagBefore = bagItems();
    tapGround(47, 40);
    ASSERT_TRUE(run([&] { return itemsOnCell(47, 40) == 0 && bagItems() == bagBefore + 1; }, 4000));
    const auto picks = records("pick");
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0], "pick id=71 high=0 x=47 y=40");
    EXPECT_EQ(mp()->m_nMapX, 47);
    ASSERT_EQ(worldService->fight()->bag().size(), 1u);
    EXPECT_TRUE(worldService->fight()->ground().empty());
}

TEST_F(MainPlayerEndToEnd, StandingOnAPileSendsOnePickUpEvery800MsUntilTheCellIsEmpty) {
    enter("fight\n");
    const size_t bagBefore = bagItems();
    play("item id=81 x=45 y=40 base=40\n"
         "item id=82 x=45 y=40 base=30\n"
         "item id=83 x=45 y=40 base=20015 count=100\n");
    std::vector<int> picksAt;
    ASSERT_TRUE(runUntilRecords("pick", 0, 3, picksAt, 3000));
    for (size_t i = 1; i < picksAt.size(); ++i) {
        EXPECT_GT(picksAt[i] - picksAt[i - 1], 800 - 32) << "pick " << i;
        EXPECT_LE(picksAt[i] - picksAt[i - 1], 800 + 64) << "pick " << i;
    }
    ASSERT_TRUE(run([&] { return itemsOnCell(kStartX, kStartY) == 0 && bagItems() == bagBefore + 3; }, 300));
    settle(120);
    const auto picks = records("pick");
    EXPECT_EQ(picks.size(), 3u) << "nothing left to ask for";
    std::vector<std::string> ids;
    for (const auto& p : picks) ids.push_back(p.substr(0, p.find(" high")));
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"pick id=81", "pick id=82", "pick id=83"})) << "each item once";
    EXPECT_TRUE(worldService->fight()->ground().empty());
}

TEST_F(MainPlayerEndToEnd, AFullBagRefusesThePickUpAndStopsTheRequests) {
    enter("bag free=0\n");
    play("item id=91 x=45 y=40 base=40\n");
    ASSERT_TRUE(run([&] { return itemsOnCell(kStartX, kStartY) == 1; }, 300));
    std::vector<int> picksAt;
    ASSERT_TRUE(runUntilRecords("pick", 0, 1, picksAt, 300));
    ASSERT_TRUE(run([&] { return mp()->m_boAutoPickError; }, 200)) << "the refusal came back";
    settle(200);  // over 3 s on the item
    EXPECT_EQ(records("pick").size(), 1u) << "no request while the bag is full";
    EXPECT_EQ(itemsOnCell(kStartX, kStartY), 1u);
    EXPECT_EQ(worldService->fight()->ground().size(), 1u);
    EXPECT_TRUE(worldService->fight()->bag().empty());
}

// Auto-hunt turned on twice and then off tells the server's scripts once each way.
TEST_F(MainPlayerEndToEnd, AutoHuntOnOnOffTellsTheServerOnceEachWay) {
    enter("fight\n");
    auto reports = [&] {
        std::vector<std::string> out;
        for (const auto& r : records("script"))
            if (r.find("SetGuaJiStatus") != std::string::npos) out.push_back(r);
        return out;
    };
    mp()->set_m_boAutoHoot(true);
    mp()->set_m_boAutoHoot(true);
    mp()->set_m_boAutoHoot(false);
    ASSERT_TRUE(run([&] { return reports().size() >= 2; }, 300));
    settle(30);
    EXPECT_EQ(reports(), (std::vector<std::string>{"script SetGuaJiStatus(1)", "script SetGuaJiStatus(0)"}));
}

}  // namespace
