/*
 * Sends hand-built step requests to a running server and compares the answers, field by field,
 * with the cell the server should hold. The step service is given its maps, gates and callbacks,
 * then place() puts the player on a cell, and each accepted step becomes the starting point of the
 * next, so the order of requests matters. The parsers for maps, gates and creature scenarios are
 * tried on short inline texts, good and bad. They also read the sample assets, for which the
 * environment variable VOMIRA_SOURCE_DIR must name the source folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "devserver/AutoPlayScenario.h"
#include "devserver/Creatures.h"
#include "devserver/FightService.h"
#include "devserver/GameServer.h"
#include "devserver/StepService.h"
#include "rt/FileUtil.h"
#include "tools/devserver/PlainClient.h"

using namespace std::chrono_literals;
using devserver::Bytes;

namespace {

// Builds a 13-byte body: direction, steps, x and y as 16-bit little-endian, six zero bytes and the
// move type. `cut` drops bytes from the end, so a cut of 3 leaves 10; it must not exceed 13.
Bytes stepRequest(int dir, int steps, int x, int y, int movetype, size_t cut = 0) {
    Bytes body{static_cast<std::uint8_t>(dir), static_cast<std::uint8_t>(steps),
               static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(x >> 8),
               static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(y >> 8), 0, 0, 0, 0, 0, 0,
               static_cast<std::uint8_t>(movetype)};
    body.resize(body.size() - cut);
    return devserver::encodeClientFrame(devserver::makeMessage(devserver::kStepRequestId, body));
}

// A step answer's decoded fields. An id of 0 means that no answer came; with a body too short for
// a step answer only the id is set.
struct Answer {
    int id = 0;
    int map = 0, x = 0, y = 0, tmpId = 0, dir = 0, error = 0, movetype = 0;
};

// The next server message, as a step answer.
Answer readAnswer(devserver_test::PlainClient& client, Bytes& pending) {
    // One deadline for the whole wait, however many 100 ms reads it takes.
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < end) {
        // Decodes before reading, as an earlier read may have left bytes in `pending`. Only the
        // first message is returned, so callers send one request and read its answer before
        // sending the next.
        auto r = devserver::decodeServerFrames(pending);
        if (!r.messages.empty()) {
            pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(r.consumed));
            const Bytes& m = r.messages.front();
            const auto b = devserver::messageBody(m);
            // The last field read below is byte 18, so a body needs at least 19 bytes.
            if (b.size() < 19) return {devserver::messageId(m)};
            // Joins two bytes, low one first: 0x90 0x01 gives 0x0190, which is 400.
            auto w = [&](size_t at) { return b[at] | b[at + 1] << 8; };
            return {devserver::messageId(m), static_cast<int>(devserver::readLE32(b, 0)), w(4), w(6),
                    static_cast<int>(devserver::readLE32(b, 10)), b[14], b[16], b[18]};
        }
        const Bytes got = client.readSome(100ms);
        pending.insert(pending.end(), got.begin(), got.end());
    }
    // Marks the test failed without stopping it; the zeroed answer then fails the caller's own
    // checks too.
    ADD_FAILURE() << "no answer";
    return {};
}

TEST(StepService, StepsOntoWalkableNeighbourCellsAreAcceptedOthersRefusedWithTheServersCell) {
    devserver::GameServer server;
    // Rows are y and columns x, both from 0: '#' stands on (1, 1) and 'w', which the legend makes
    // blocked, on (2, 1).
    devserver::StepService steps(server, {devserver::parseMapSource("file 3\nlegend w 0\ngrid\n.....\n.#w..\n.....\n")});
    std::vector<std::string> seen;
    steps.onStep([&](const std::string& s) { seen.push_back(s); });
    server.start();
    // Map 103 uses the grid of file 3; the answers must carry the map id, not the file id. The
    // 1000 returns as tmpId.
    steps.place(103, 3, 0, 0, 1000);
    devserver_test::PlainClient client(server.port());
    ASSERT_TRUE(client.connected());
    Bytes pending;

    struct Case {
        int dir, steps, x, y, movetype;
        size_t cut;
        int wantX, wantY, error, wantMovetype;
    };
    // The rows form one walk and cannot be reordered: each starts from the wanted cell of the row
    // before. In the fourth the player is on (1, 0) and asks for (3, 0), so the answer keeps (1,
    // 0), with error 1 and move type 0 although 3 was asked.
    const Case cases[] = {
        {2, 1, 1, 0, 0, 0, 1, 0, 0, 0},  // a walk
        {4, 1, 1, 1, 0, 0, 1, 0, 1, 0},  // onto the blocked cell: refused, the server's cell
        {3, 1, 2, 1, 0, 0, 1, 0, 1, 0},  // a cell the source's own legend blocks
        {2, 1, 3, 0, 3, 0, 1, 0, 1, 0},  // two cells away
        {0, 0, 1, 0, 0, 0, 1, 0, 0, 0},  // a stop where the player stands
        {2, 1, 2, 0, 3, 3, 1, 0, 0, 0},  // a short request gets no answer (the next one does)
        {2, 1, 2, 0, 3, 0, 2, 0, 0, 3},  // a run, one cell asked
        {3, 1, 3, 1, 0, 0, 3, 1, 0, 0},
        {2, 1, 4, 1, 0, 0, 4, 1, 0, 0},
        {2, 1, 5, 1, 0, 0, 4, 1, 1, 0},  // off the grid
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        ASSERT_TRUE(client.send(stepRequest(c.dir, c.steps, c.x, c.y, c.movetype, c.cut)));
        // Nothing is read for the short request. Had it been answered, the next row would read
        // that answer and find x 1 where it wants 2.
        if (c.cut) continue;
        const Answer a = readAnswer(client, pending);
        EXPECT_EQ(a.id, 0x021F);
        EXPECT_EQ(a.map, 103);
        EXPECT_EQ(a.tmpId, 1000);
        EXPECT_EQ(a.x, c.wantX);
        EXPECT_EQ(a.y, c.wantY);
        EXPECT_EQ(a.error, c.error);
        EXPECT_EQ(a.dir, c.dir);
        EXPECT_EQ(a.movetype, c.wantMovetype);
    }
    EXPECT_EQ(steps.cell().x, 4);
    // Ten requests less the short one: refused steps are reported as well, but a request too short
    // to answer is not.
    ASSERT_EQ(seen.size(), 9u);
    EXPECT_EQ(seen[0], "step 1 0 accepted");
    EXPECT_EQ(seen[1], "step 1 1 refused");
}

TEST(StepService, MapSources) {
    // In order: no file line, no grid, rows of unequal length, a grid character without a legend,
    // a file id that is no number, and a legend key of two characters.
    for (const char* bad : {"grid\n..\n", "file 1\n", "file 1\ngrid\n..\n.\n", "file 1\ngrid\n.x\n", "file x\ngrid\n.\n",
                            "file 1\nlegend ab 1\ngrid\n.\n"})
        EXPECT_THROW(devserver::parseMapSource(bad), std::invalid_argument) << bad;

    // The sample world: the town's arrival cell is walkable, its corner wall is not.
    const char* src = std::getenv("VOMIRA_SOURCE_DIR");
    // Building a std::string from a null pointer is undefined, so the test must stop here when the
    // variable is unset.
    ASSERT_NE(src, nullptr);
    const auto maps = devserver::readMapSources(std::string(src) + "/assets/maps");
    // An exact count: adding or removing a sample map means changing this number.
    ASSERT_EQ(maps.size(), 10u);
    const auto found = std::find_if(maps.begin(), maps.end(), [](const auto& m) { return m.fileId == 1; });
    ASSERT_NE(found, maps.end());
    const auto& town = *found;
    EXPECT_EQ(town.width, 80);
    EXPECT_TRUE(town.walkable(40, 40));
    EXPECT_FALSE(town.walkable(0, 0));
    EXPECT_THROW(devserver::readMapSources(std::string(src) + "/assets/creatures/packages"), std::runtime_error);
}

TEST(StepService, AStepOntoAGateSendsThePlayerToItsDestination) {
    devserver::GameServer server;
    std::vector<devserver::MapGrid> maps{devserver::parseMapSource("map 101\nfile 1\nname 城\ngrid\n....\n....\n"),
                                         devserver::parseMapSource("map 102\nfile 2\nname 矿\ngrid\n...\n")};
    EXPECT_EQ(maps[0].mapId, 101);
    EXPECT_EQ(maps[1].name, "矿");
    // Gate 1 on (2, 1) to map 102; gate 9 leads to a map without a source.
    const auto gates = devserver::parseGateTable("id,srcmapid,sx,sy,dstmapid,dx,dy,srcmapname\r\n"
                                                 "1,101,2,1,102,1,0,城\r\n9,101,3,1,999,0,0,城\r\n");
    // Gate 9 is kept although no map 999 is given; the parser does not check destinations, and a
    // step onto that gate has to cope.
    ASSERT_EQ(gates.size(), 2u);
    devserver::StepService steps(server, maps, gates);
    std::vector<std::string> through;
    // The callback is only told of the gate. The player stays on map 101, which is why the later
    // step from (2, 1) to (3, 1) is still accepted.
    steps.onGate([&](devserver::GameConnection&, const devserver::MapGate& g, const devserver::MapGrid& to) {
        through.push_back(std::to_string(g.id) + " to " + std::to_string(to.mapId) + " at " + std::to_string(g.toX) +
                          "," + std::to_string(g.toY));
    });
    server.start();
    // The stage's arrival on the gate cell is no step onto it.
    steps.place(101, 1, 2, 1, 1000);
    devserver_test::PlainClient client(server.port());
    ASSERT_TRUE(client.connected());
    Bytes pending;
    // Each entry is x, y and the step count: a stop on gate 1, a step off it, a step back onto it,
    // which is the one that counts, and a step onto gate 9. The direction is 2 throughout, even
    // going west, since the asked cell decides.
    for (const auto& [x, y, n] : {std::tuple{2, 1, 0}, {1, 1, 1}, {2, 1, 1}, {3, 1, 1}}) {
        ASSERT_TRUE(client.send(stepRequest(2, n, x, y, 0)));
        EXPECT_EQ(readAnswer(client, pending).error, 0) << x << "," << y;
    }
    EXPECT_EQ(through, std::vector<std::string>{"1 to 102 at 1,0"}) << "a stop on the gate, and a gate to no map, send nobody";

    // Missing columns, a coordinate that is no number, a row one field short, and a text without
    // even a header.
    for (const char* bad : {"id,srcmapid\n1,101\n", "id,srcmapid,sx,sy,dstmapid,dx,dy\n1,101,x,1,102,1,0\n",
                            "id,srcmapid,sx,sy,dstmapid,dx,dy\n1,101,1,1,102,1\n", ""})
        EXPECT_THROW(devserver::parseGateTable(bad), std::invalid_argument) << bad;
    const char* src = std::getenv("VOMIRA_SOURCE_DIR");
    ASSERT_NE(src, nullptr);
    const auto sample = devserver::readGateTable(std::string(src) + "/assets/tables/mydb_mapgate_tbl.csv");
    EXPECT_TRUE(std::any_of(sample.begin(), sample.end(), [](const devserver::MapGate& g) {
        return g.fromMap == 101 && g.x == 30 && g.y == 45 && g.toMap == 102;
    })) << "the town's gate to the mine";
}

TEST(StepService, TheSampleWorldRepeatsItsRound) {
    const auto e = devserver::parseCreatureScenario("appear monster id=1 x=1 y=1\nrepeat\nwait 5\nstep id=1 x=2 y=1\n");
    // Four lines make two events: `repeat` and `wait 5` are no events themselves but set fields on
    // the step that follows them.
    ASSERT_EQ(e.size(), 2u);
    EXPECT_FALSE(e[0].repeatStart);
    EXPECT_TRUE(e[1].repeatStart);
    EXPECT_EQ(e[1].waitMs, 5);
    EXPECT_THROW(devserver::parseCreatureScenario("repeat now"), std::invalid_argument);

    const char* src = std::getenv("VOMIRA_SOURCE_DIR");
    ASSERT_NE(src, nullptr);
    // As the server reads it: the script lines apart, the rest the world scenario.
    const auto scenario =
        devserver::parseAutoPlayScenario(rt::readFileText(std::string(src) + "/assets/creatures/world.txt", 1 << 20));
    const auto& world = scenario.world;
    EXPECT_EQ(scenario.pushes, std::vector<std::string>{"opendialog`control`11"});
    size_t starts = 0;
    // Adds each flag as 0 or 1, so the sum is the number of places where a round starts; the
    // sample must have exactly one.
    for (const auto& ev : world.creatures) starts += ev.repeatStart;
    EXPECT_EQ(starts, 1u);
    EXPECT_EQ(world.fight.targets.size(), 3u) << "the town's monsters are fought back";
}

}  // namespace
