// The test server's sight of the client: a scenario creature that the client has dropped (10 or
// more cells from the player on an axis) is sent again, in its present state, once the player's
// steps or its own bring it back within range; one still in sight, or one that left, is not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devserver/Creatures.h"
#include "devserver/Sight.h"

namespace {

using namespace devserver;

// Plays a scenario's events into the sight and returns what it sends again.
std::vector<Bytes> play(Sight& sight, const char* scenario) {
    std::vector<Bytes> out;
    for (const auto& e : parseCreatureScenario(scenario))
        for (auto& m : sight.observe(e)) out.push_back(std::move(m));
    return out;
}

std::uint16_t cellX(const Bytes& appear) {
    // The full form's cell follows its map id; the compact forms' follows the id.
    const ByteView body = messageBody(appear);
    return static_cast<std::uint16_t>(body[4] | (body[5] << 8));
}

TEST(Sight, ThePlayerWalkingAwayAndBackGetsEveryCreatureAgainInItsPresentState) {
    Sight sight;
    sight.place({40, 40});
    EXPECT_TRUE(play(sight, "appear full id=1 x=45 y=40 name=a\n"
                            "appear player id=2 x=46 y=41 name=b\n"
                            "appear monster id=3 x=44 y=39\n"
                            "appear pet id=4 x=43 y=42 master=[S1]b\n"
                            "appear monster id=5 x=20 y=40\n")
                    .empty());
    // Nine cells west: everybody but id 5 still in sight; the creatures move meanwhile.
    EXPECT_TRUE(sight.playerMoved({36, 40}, {36, 40}).empty());
    EXPECT_TRUE(play(sight, "step id=3 x=45 y=39 dir=2\nhit id=1 power=5 hp=40 maxhp=100\ndie id=2\n").empty());
    // Twenty cells west: the first four are dropped, id 5 comes into sight for the first time.
    auto again = sight.playerMoved({20, 40}, {20, 40});
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(messageId(again[0]), 0x023C);
    EXPECT_EQ(cellX(again[0]), 20);
    // Back: id 5 is dropped, the four come again where they stand now and as they are now.
    again = sight.playerMoved({40, 40}, {40, 40});
    ASSERT_EQ(again.size(), 4u);
    EXPECT_EQ(messageId(again[0]), 0x0202);
    EXPECT_EQ(messageId(again[1]), 0x023D);
    EXPECT_EQ(messageId(again[2]), 0x023C);
    EXPECT_EQ(messageId(again[3]), 0x023E);
    EXPECT_EQ(cellX(again[2]), 45) << "the monster's step while away counts";
    CreatureAppear hurt;
    hurt.form = CreatureAppear::Form::Full;
    hurt.id = 1;
    hurt.x = 45;
    hurt.y = 40;
    hurt.name = "a";
    hurt.hp = 40;
    EXPECT_EQ(again[0], makeAppear(hurt)) << "its health after the hit";
    CreatureAppear dead;
    dead.form = CreatureAppear::Form::Player;
    dead.type = 1;
    dead.id = 2;
    dead.x = 46;
    dead.y = 41;
    dead.name = "b";
    dead.dead = true;
    EXPECT_EQ(again[1], makeAppear(dead)) << "dead as it died";
    EXPECT_TRUE(sight.playerMoved({41, 40}, {41, 40}).empty()) << "once is enough";
}

TEST(Sight, ARefusedStepOutOfRangeStillCountsAsADrop) {
    Sight sight;
    sight.place({40, 40});
    play(sight, "appear monster id=3 x=48 y=40\n");
    EXPECT_TRUE(sight.playerMoved({39, 40}, {39, 40}).empty()) << "nine cells";
    // The client moved to 38 and let the creature go; the server kept the player on 39.
    EXPECT_EQ(sight.playerMoved({38, 40}, {39, 40}).size(), 1u);
}

TEST(Sight, ACreatureWalkingBackIntoSightComesAgainAndOneThatLeftIsForgotten) {
    Sight sight;
    sight.place({40, 40});
    const auto sent = play(sight, "appear monster id=3 x=45 y=40\nappear monster id=4 x=45 y=41\n"
                                  "step id=3 x=50 y=40\nstep id=3 x=49 y=40\n"
                                  "leave id=4\n");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(cellX(sent[0]), 49);
    EXPECT_EQ(sight.size(), 1u);
    EXPECT_TRUE(sight.playerMoved({30, 40}, {30, 40}).empty());
    EXPECT_EQ(sight.playerMoved({41, 40}, {41, 40}).size(), 1u);
}

}  // namespace
