// Creatures in and out of sight against the test server on the sample town, on the fake clock:
// the own character walks twenty cells away from the town's creatures, which the client lets go,
// and back, and every one of them is shown again where it stands, in every form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CreatureManager.h"
#include "creatures/BaseCreature.h"
#include "devserver/Creatures.h"
#include "support/creatures/OwnCharacterSession.h"

namespace {

const char* kTown = R"(
appear monster id=2001 x=47 y=38 typeid=1 name=稻草人 level=1 hp=50 dress=10
appear player  id=3001 x=48 y=41 name=路人 level=20 hp=200 maxhp=200 sex=1 job=1
appear pet     id=3002 x=48 y=42 typeid=2 master=[S1]路人 name=小狗 level=5
appear full    id=2147483649 x=49 y=36 type=2 typeid=5 name=守卫 level=40 dress=5
wait 300
step id=2001 x=47 y=39 dir=4
)";
const std::vector<std::string> kIds = {"2001", "3001", "3002", "2147483649"};

class SightEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    // The town's creatures the client holds and draws.
    std::vector<std::string> shown() {
        std::vector<std::string> out;
        for (const auto& id : kIds)
            if (auto c = creature(id.c_str()); c && !c->isDisposed() && c->parent()) out.push_back(id);
        return out;
    }
};

TEST_F(SightEndToEnd, WalkingTwentyCellsAwayAndBackShowsEveryCreatureAgain) {
    gameAsRoot = true;  // every tap passes the game's touch routing, as in the client
    enterWorld(devserver::parseWorldScenario(kTown), false);
    ASSERT_TRUE(run([&] { return worldService->waitForStep("creature 5", std::chrono::milliseconds(0)); }, 3000));
    ASSERT_TRUE(run([&] { return shown() == kIds; }, 300));

    // West along row 40, five cells a tap (the screen shows little more of the row on either
    // side): past ten cells the client lets each creature go.
    for (int x : {40, 35, 30, 25}) ASSERT_TRUE(walkTo(x, 40)) << x;
    settle(10);
    EXPECT_TRUE(shown().empty()) << "twenty cells away nothing is kept";

    for (int x : {30, 35, 40, 45}) ASSERT_TRUE(walkTo(x, 40)) << x;
    ASSERT_TRUE(run([&] { return shown() == kIds; }, 300)) << shown().size() << " of " << kIds.size() << " shown";
    const auto scarecrow = creature("2001");
    EXPECT_EQ(scarecrow->m_nMapY, 39) << "where its last step took it";
    EXPECT_EQ(creature("3002")->m_nMapX, 48);
    EXPECT_TRUE(records("step").size() >= 40u);
}

}  // namespace
