// The test server's sight of each client: a scenario creature that the client has dropped (10 or
// more cells from the player on an axis) is sent again, in its present state, once the player's
// steps or its own bring it back within range; one still in sight, or one that left, is not. A
// stage starts a client's view afresh, so every client's entry shows the creatures in range.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devserver/Creatures.h"
#include "devserver/Sight.h"

namespace {

using namespace devserver;

// Two connections, by identity.
char kFirst, kSecond;
const Sight::Viewer first = &kFirst;
const Sight::Viewer second = &kSecond;

// Plays a scenario's events into the sight and returns what the viewer is sent besides each
// event's own message.
std::vector<Bytes> play(Sight& sight, const char* scenario, Sight::Viewer viewer = first) {
    std::vector<Bytes> out;
    for (const auto& e : parseCreatureScenario(scenario)) {
        auto sent = sight.observe(e);
        const auto it = sent.find(viewer);
        if (it == sent.end()) continue;
        EXPECT_EQ(it->second.front(), e.message);
        out.insert(out.end(), it->second.begin() + 1, it->second.end());
    }
    return out;
}

// The viewer's player entered the map on a cell with its stage ready.
std::vector<Bytes> enter(Sight& sight, Sight::Viewer viewer, Sight::Cell cell, std::int32_t map = 101) {
    sight.place(viewer, map, cell);
    return sight.entered(viewer);
}

std::uint16_t cellX(const Bytes& appear) {
    // The full form's cell follows its map id; the compact forms' follows the id.
    const ByteView body = messageBody(appear);
    return static_cast<std::uint16_t>(body[4] | (body[5] << 8));
}

TEST(Sight, ThePlayerWalkingAwayAndBackGetsEveryCreatureAgainInItsPresentState) {
    Sight sight;
    EXPECT_TRUE(enter(sight, first, {40, 40}).empty());
    EXPECT_TRUE(play(sight, "appear full id=1 x=45 y=40 name=a\n"
                            "appear player id=2 x=46 y=41 name=b\n"
                            "appear monster id=3 x=44 y=39\n"
                            "appear pet id=4 x=43 y=42 master=[S1]b\n"
                            "appear monster id=5 x=20 y=40\n")
                    .empty());
    // Nine cells west: everybody but id 5 still in sight; the creatures move meanwhile.
    EXPECT_TRUE(sight.playerMoved(first, {36, 40}, {36, 40}).empty());
    EXPECT_TRUE(play(sight, "step id=3 x=45 y=39 dir=2\nhit id=1 power=5 hp=40 maxhp=100\ndie id=2\n").empty());
    // Twenty cells west: the first four are dropped, id 5 comes into sight for the first time.
    auto again = sight.playerMoved(first, {20, 40}, {20, 40});
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(messageId(again[0]), 0x023C);
    EXPECT_EQ(cellX(again[0]), 20);
    // Back: id 5 is dropped, the four come again where they stand now and as they are now.
    again = sight.playerMoved(first, {40, 40}, {40, 40});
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
    EXPECT_TRUE(sight.playerMoved(first, {41, 40}, {41, 40}).empty()) << "once is enough";
}

TEST(Sight, ARefusedStepOutOfRangeStillCountsAsADrop) {
    Sight sight;
    enter(sight, first, {40, 40});
    play(sight, "appear monster id=3 x=48 y=40\n");
    EXPECT_TRUE(sight.playerMoved(first, {39, 40}, {39, 40}).empty()) << "nine cells";
    // The client moved to 38 and let the creature go; the server kept the player on 39.
    EXPECT_EQ(sight.playerMoved(first, {38, 40}, {39, 40}).size(), 1u);
}

TEST(Sight, ACreatureWalkingBackIntoSightComesAgainAndOneThatLeftIsForgotten) {
    Sight sight;
    enter(sight, first, {40, 40});
    const auto sent = play(sight, "appear monster id=3 x=45 y=40\nappear monster id=4 x=45 y=41\n"
                                  "step id=3 x=50 y=40\nstep id=3 x=49 y=40\n"
                                  "leave id=4\n");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(cellX(sent[0]), 49);
    EXPECT_EQ(sight.size(), 1u);
    EXPECT_TRUE(sight.playerMoved(first, {30, 40}, {30, 40}).empty());
    EXPECT_EQ(sight.playerMoved(first, {41, 40}, {41, 40}).size(), 1u);
}

TEST(Sight, EachStageStartsTheViewAfreshAndEachConnectionHasItsOwn) {
    Sight sight;
    sight.setMap(101);
    enter(sight, first, {40, 40});
    play(sight, "appear monster id=3 x=45 y=40\nappear full id=1 x=44 y=41 type=2 name=guard\n"
                "appear monster id=5 x=20 y=40\nstep id=3 x=46 y=40\nhit id=3 power=5 hp=60 maxhp=100\n");
    // A second login on another connection: the creatures in range come at its entry, as they
    // are now, and not before its stage is ready.
    sight.place(second, 101, {40, 40});
    auto sent = sight.observe(parseCreatureScenario("step id=1 x=44 y=42\n").front());
    EXPECT_EQ(sent.count(second), 0u) << "nothing while its map loads";
    EXPECT_EQ(sent.count(first), 1u);
    auto again = sight.entered(second);
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(messageId(again[0]), 0x0202) << "the guard";
    EXPECT_EQ(messageId(again[1]), 0x023C);
    EXPECT_EQ(cellX(again[1]), 46);
    // The first walks away: its drops are its own, the second still has them.
    EXPECT_EQ(sight.playerMoved(first, {20, 40}, {20, 40}).size(), 1u) << "id 5";
    EXPECT_TRUE(sight.playerMoved(second, {41, 40}, {41, 40}).empty());
    // A stage to another map: none of the scenario's events, and the way back brings the
    // town's creatures again.
    EXPECT_TRUE(enter(sight, first, {5, 6}, 102).empty());
    sent = sight.observe(parseCreatureScenario("step id=3 x=45 y=40\n").front());
    EXPECT_EQ(sent.count(first), 0u);
    EXPECT_EQ(sent.count(second), 1u);
    again = enter(sight, first, {40, 40});
    EXPECT_EQ(again.size(), 2u);
    EXPECT_EQ(cellX(again[1]), 45);
}

}  // namespace
