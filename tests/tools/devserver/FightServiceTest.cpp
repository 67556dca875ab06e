// The test server's fight and ground-item service over a plain client: hits with scripted damage
// until the target dies and drops its loot, pick-ups into the bag until it is full, the setup
// lines of a world scenario and the readable request records.
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "devserver/FightService.h"
#include "devserver/GameServer.h"
#include "devserver/ScriptService.h"
#include "devserver/WorldEvents.h"
#include "tools/devserver/PlainClient.h"

using namespace std::chrono_literals;
using devserver::Bytes;

namespace {

// The body is 20 bytes, little endian: attacker at offset 0 (fixed at 1000), magic at 4, hitMagic
// at 8, target at 12, x at 16 and y at 18. The target comes first in the parameters but fourth in
// the body, so keep the append order when changing the signature.
Bytes fightRequest(std::uint32_t target, std::int32_t magic, std::int32_t hitMagic, std::uint16_t x, std::uint16_t y) {
    Bytes body;
    devserver::appendLE32(body, 1000);
    devserver::appendLE32(body, static_cast<std::uint32_t>(magic));
    devserver::appendLE32(body, static_cast<std::uint32_t>(hitMagic));
    devserver::appendLE32(body, target);
    devserver::appendLE16(body, x);
    devserver::appendLE16(body, y);
    return devserver::makeMessage(devserver::kFightRequestId, body);
}

// A 13-byte body: one zero byte, the id's low half at offset 1, a zero high half at 5, then x at 9
// and y at 11. The braces in body{0} matter, since they give one byte of value 0 where parentheses
// would give an empty vector.
Bytes pickRequest(std::uint32_t id, std::uint16_t x, std::uint16_t y) {
    Bytes body{0};
    devserver::appendLE32(body, id);
    devserver::appendLE32(body, 0);
    devserver::appendLE16(body, x);
    devserver::appendLE16(body, y);
    return devserver::makeMessage(devserver::kPickItemId, body);
}

// Strips the message head and copies the body out of the view, so that a request built above can
// be wrapped again under an id passed separately, as RequestRecordsAreReadableLines does.
Bytes bodyOf(const Bytes& message) {
    const auto b = devserver::messageBody(message);
    return Bytes(b.begin(), b.end());
}

// Each test calls start() with its own scenario before the first ask(). Members are destroyed in
// reverse order of declaration, so the client and the service go before the server they were built
// on.
class FightServiceTest : public ::testing::Test {
protected:
    // The order counts: the service is attached before the server starts, so the first request
    // already finds it, and the port is read for the client after the start.
    void start(const char* scenario) {
        world = devserver::parseWorldScenario(scenario);
        service = std::make_unique<devserver::FightService>(server, world.fight);
        server.start();
        client = std::make_unique<devserver_test::PlainClient>(server.port());
        ASSERT_TRUE(client->connected());
    }
    // The ids of the messages the request is answered with (one burst, read until quiet).
    std::vector<Bytes> ask(const Bytes& request) { return devserver_test::askMessages(*client, pending, request); }
    static std::vector<int> ids(const std::vector<Bytes>& ms) {
        std::vector<int> out;
        for (const auto& m : ms) out.push_back(devserver::messageId(m));
        return out;
    }

    devserver::GameServer server;
    devserver::WorldScenario world;
    std::unique_ptr<devserver::FightService> service;
    std::unique_ptr<devserver_test::PlainClient> client;
    // Lives in the fixture rather than inside ask(), so whatever askMessages leaves in it after
    // one burst is there for the next call.
    Bytes pending;
};

TEST_F(FightServiceTest, HitsTakeTheScriptedDamageUntilTheTargetDiesAndDropsItsLoot) {
    // The hit count decides the death, not the damage: two hits take 20 each (90, 70, 50) and the
    // third brings the remaining 50 down to 0. The first loot line names no cell, the second does.
    start("target id=5002 hits=3 hp=90 damage=20\n"
          "loot of=5002 id=71 base=30\n"
          "loot of=5002 id=72 base=20015 count=500 x=9 y=9\n");
    struct Case {
        const char* what;
        Bytes request;
        std::vector<int> answers;
        int hpLeft;  // of the hit message, -1 when there is none
    };
    // One running fight, not independent cases: every hit on 5002 changes the hp the next row
    // expects, so rows can't be reordered or removed alone.
    const Case cases[] = {
        {"a plain hit", fightRequest(5002, 1000, 0, 41, 40), {0x0233, 0x0297}, 70},
        {"a hit with a hit skill", fightRequest(5002, 1000, 1005, 41, 40), {0x0233, 0x0297}, 50},
        {"a spell: the attack, its effect, the last hit, the death, two drops",
         fightRequest(5002, 2007, 0, 41, 40), {0x0233, 0x0296, 0x0297, 0x0246, 0x02B8, 0x02B8}, 0},
        {"the dead target takes no more", fightRequest(5002, 1000, 0, 41, 40), {0x0233}, -1},
        {"a creature nobody scripted", fightRequest(77, 1000, 0, 41, 40), {0x0233}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto got = ask(c.request);
        // Must be fatal, because got[0] is read next. Each expected list holds at least the attack
        // message, so a match proves there is a first element.
        ASSERT_EQ(ids(got), c.answers);
        EXPECT_EQ(devserver::readLE32(devserver::messageBody(got[0]), 0), 1000u) << "the attacker";
        for (const auto& m : got) {
            // Only hit messages carry the hp fields, so the -1 of the rows without one is never
            // compared. Offsets in the body: target 0, attacker 4, hp left 20, full hp 24.
            if (devserver::messageId(m) != 0x0297) continue;
            const auto b = devserver::messageBody(m);
            EXPECT_EQ(devserver::readLE32(b, 0), 5002u);
            EXPECT_EQ(devserver::readLE32(b, 4), 1000u) << "hit by the player";
            EXPECT_EQ(static_cast<int>(devserver::readLE32(b, 20)), c.hpLeft);
            EXPECT_EQ(devserver::readLE32(b, 24), 90u);
        }
    }
    // Five requests were sent, but the one at the dead target and the one at creature 77 don't
    // count as hits on 5002.
    EXPECT_EQ(service->hitsOn(5002), 3);
    const auto ground = service->ground();
    ASSERT_EQ(ground.size(), 2u);
    EXPECT_EQ(ground[0].idLow, 71u);
    EXPECT_EQ(ground[0].x, 41) << "on the cell the last hit named";
    EXPECT_EQ(ground[1].x, 9) << "on its own cell";
    EXPECT_EQ(ground[1].count, 500);
}

TEST_F(FightServiceTest, PickUpsTakeItemsOffTheGroundIntoTheBagUntilItIsFull) {
    // With a single free slot the first successful pick fills the bag, which the last case relies
    // on.
    start("bag free=1 owner=7\n");
    // The service learns what lies on the ground from the world's own messages, fed to it directly
    // here. Item 4 appears and is taken away again, leaving items 1, 2 and 3.
    for (const auto& e : devserver::parseCreatureScenario("item id=1 x=5 y=6 base=30\n"
                                                          "item id=2 x=5 y=6 base=40\n"
                                                          "item id=3 x=5 y=6 base=40 owner=8\n"
                                                          "item id=4 x=1 y=1\nitemgone id=4 x=1 y=1\n"))
        service->observe(e.message);
    struct Case {
        const char* what;
        std::uint32_t id;
        std::uint16_t x;
        std::vector<int> answers;
        int code;
    };
    // The rows depend on their order, as the first one uses up the only slot. They also fix which
    // refusal wins: with the bag already full, a missing item still gives 2 and another owner's
    // item still gives 1, so code 3 comes up only when nothing else is wrong.
    const Case cases[] = {
        {"taken: the answer, off the ground, into the bag", 1, 5, {0x02A0, 0x029D, 0x0302}, 0},
        {"the same item again", 1, 5, {0x02A0}, 2},
        {"an item on another cell", 2, 4, {0x02A0}, 2},
        {"an item taken off by the world", 4, 1, {0x02A0}, 2},
        {"another's item", 3, 5, {0x02A0}, 1},
        {"the bag is full", 2, 5, {0x02A0}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Derives y from x: items 1 to 3 lie at y 6 and item 4 lay at (1,1). Item 2 asked for at x
        // 4 therefore names (4,6), the cell beside its own.
        const auto got = ask(pickRequest(c.id, c.x, c.x == 1 ? 1 : 6));
        ASSERT_EQ(ids(got), c.answers);
        const auto b = devserver::messageBody(got[0]);
        EXPECT_EQ(b[0], c.code);
        EXPECT_EQ(devserver::readLE32(b, 1), c.id);
    }
    const auto bag = service->bag();
    ASSERT_EQ(bag.size(), 1u);
    EXPECT_EQ(bag[0].baseId, 30);
    // Items 2 and 3 are left: the refused picks removed nothing.
    EXPECT_EQ(service->ground().size(), 2u);
    // The bag item's record: the bag, the id, the base id and the count.
    const Bytes item = devserver::makeBagItem(bag[0]);
    // An 8-byte head, one byte for the position, then the record. The record starts at body offset
    // 1, so the reads at 1, 9 and 37 are its offsets 0, 8 and 36. The count is 1 although the
    // scenario line gave none.
    ASSERT_EQ(item.size(), 8u + 1 + devserver::kItemRecordSize);
    const auto r = devserver::messageBody(item);
    EXPECT_EQ(r[0], devserver::kBagPosition);
    EXPECT_EQ(devserver::readLE32(r, 1), 1u);
    EXPECT_EQ(devserver::readLE32(r, 9), 30u);
    EXPECT_EQ(devserver::readLE32(r, 37), 1u);
}

TEST(FightScenario, SetupLinesGoToTheFightServiceAndEventsStayInOrder) {
    // Only the appear and step lines become creature events. The three setup lines between the
    // wait and the step must not swallow the pause, so the 100 ms end up on the step.
    const auto w = devserver::parseWorldScenario("appear monster id=5 x=1 y=1\n"
                                                 "wait 100\n"
                                                 "target id=5 hits=2\n"
                                                 "loot of=5 id=9 base=3 x=2 y=3\n"
                                                 "selfbuff skill=1004 cold=500\n"
                                                 "step id=5 x=2 y=1\n");
    ASSERT_EQ(w.creatures.size(), 2u);
    EXPECT_EQ(w.creatures[1].waitMs, 100) << "the pause still comes before the next event";
    EXPECT_TRUE(w.fight.active);
    ASSERT_EQ(w.fight.targets.size(), 1u);
    EXPECT_EQ(w.fight.targets[0].hits, 2);
    // The target line gives no hp and there is no bag line, so this 100 and the 40 free slots
    // below are the defaults.
    EXPECT_EQ(w.fight.targets[0].hp, 100);
    ASSERT_EQ(w.fight.loot.size(), 1u);
    EXPECT_TRUE(w.fight.loot[0].placed);
    EXPECT_EQ(w.fight.bagFree, 40);
    ASSERT_EQ(w.fight.selfBuffs.size(), 1u);
    EXPECT_EQ(w.fight.selfBuffs[0].skill, 1004);
    EXPECT_EQ(w.fight.selfBuffs[0].coldMs, 500u);
    // Setup lines switch the fight service on; a scenario of creature events alone leaves it off,
    // and a bare "fight" line enables it without any target.
    EXPECT_FALSE(devserver::parseWorldScenario("appear monster id=5 x=1 y=1\n").fight.active);
    EXPECT_TRUE(devserver::parseWorldScenario("fight\n").fight.active);

    // Among the refused lines are missing keys, a hit count of zero, a value that is no number, an
    // x without its y, a negative bag size and a stray word.
    for (const char* bad : {"target hits=2", "target id=5 hits=0", "target id=5 hits=x", "loot of=5 id=9",
                            "loot of=5 id=9 base=3 x=2", "bag", "bag free=-1", "fight now",
                            "selfbuff cold=5"})
        EXPECT_THROW(devserver::parseWorldScenario(bad), std::invalid_argument) << bad;
    EXPECT_THROW(devserver::parseCreatureScenario("target id=5"), std::invalid_argument)
        << "a creature scenario has no fight setup";
}

TEST(FightScenario, RequestRecordsAreReadableLines) {
    auto received = [](std::uint16_t id, const Bytes& body) {
        devserver::ReceivedMessage m;
        m.id = id;
        m.message = devserver::makeMessage(id, body);
        return m;
    };
    Bytes talk;
    devserver::appendLE32(talk, 7001);
    devserver::appendLE16(talk, 41);
    devserver::appendLE16(talk, 40);
    // A zero word, then the text length counting its closing zero byte, then the text: the 17
    // characters of the call give a length of 18.
    Bytes script;
    devserver::appendLE32(script, 0);
    const std::string call = "SetGuaJiStatus(1)";
    devserver::appendLE32(script, static_cast<std::uint32_t>(call.size() + 1));
    script.insert(script.end(), call.begin(), call.end());
    script.push_back(0);
    // 13 bytes: direction 2, n 1, x from offset 2, y from offset 4, and the type in the last byte.
    // The 12-byte body in the table is one short and yields no record.
    const Bytes step{2, 1, 11, 0, 10, 0, 0, 0, 0, 0, 0, 0, 3};
    struct Case {
        devserver::ReceivedMessage m;
        const char* line;  // nullptr: none
    };
    const Case cases[] = {
        {received(0x021E, step), "step x=11 y=10 dir=2 n=1 type=3"},
        {received(0x021E, Bytes(12, 0)), nullptr},
        {received(0x0232, bodyOf(fightRequest(5002, 1000, 1005, 41, 40))),
         "fight by=1000 magic=1000 hit=1005 target=5002 x=41 y=40"},
        {received(0x02A0, bodyOf(pickRequest(9, 5, 6))),
         "pick id=9 high=0 x=5 y=6"},
        {received(0x0428, talk), "talk npc=7001 x=41 y=40"},
        {received(0x091A, script), "script SetGuaJiStatus(1)"},
        {received(0x0209, {}), nullptr},
    };
    for (const Case& c : cases) {
        const auto line = devserver::requestRecord(c.m);
        if (!c.line) {
            // The streamed *line is evaluated only when the expectation fails, that is when line
            // holds a value, so an empty result is not dereferenced.
            EXPECT_FALSE(line) << *line;
        } else {
            ASSERT_TRUE(line) << c.line;
            EXPECT_EQ(*line, c.line);
        }
    }
}

}  // namespace
