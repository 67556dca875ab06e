// The test server's auto-play scenario over a plain client: the travel call's fields read with
// anything inside the quoted command, the teleport and its xfxreturn, the hunting request's
// answer and its faults, potions against the drained HP and MP, and the setup lines.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "devserver/AutoPlayScenario.h"
#include "devserver/Creatures.h"
#include "devserver/GameServer.h"
#include "devserver/ScriptService.h"
#include "rt/FileUtil.h"
#include "tools/devserver/PlainClient.h"
#include "tools/devserver/ScriptAsk.h"

using namespace std::chrono_literals;
using devserver::Bytes;

namespace {

// Checks auto-play at two levels. The first tests feed text straight to parseTravelCall,
// parseAutoPlayScenario and huntCommand and compare the resulting values. The later ones run a
// GameServer, ScriptService and AutoPlayService on a real connection: start() builds them from
// scenario text, ask() sends a framed request and collects replies until the line goes quiet.
// Results are read from three places: the messages the client gets, the stages passed to the
// callback, and the service's records, which also show requests that got no reply.
TEST(TravelCallFields, TheQuotedCommandKeepsCommasBackQuotesParenthesesAndQuotes) {
    struct Case {
        const char* args;
        const char* map;
        const char* x;
        const char* y;
        const char* command;
        bool stone;
    };
    // The number before the first comma is the tag and is not compared here. Map, x and y stay
    // text, so letters or empty fields still parse; the service turns an empty cell down later.
    // The command runs to the closing quote, past inner quotes and tildes, and a trailing ",1"
    // sets stone.
    const Case cases[] = {
        {"123,101~35~40~\"findpoint`101`35`40\"", "101", "35", "40", "findpoint`101`35`40", false},
        {"9,1008~10~12~\"findnpc`88,89`havehook:1008\",1", "1008", "10", "12", "findnpc`88,89`havehook:1008", true},
        {"9,~~~\"opendialog`a(b,c)`d\"", "", "", "", "opendialog`a(b,c)`d", false},
        {"9,102~a~b~\"say`\"hi\"`x~y\"", "102", "a", "b", "say`\"hi\"`x~y", false},
        {"9,1~2~3~\"\"", "1", "2", "3", "", false},
    };
    for (const Case& c : cases) {
        const auto r = devserver::parseTravelCall(c.args);
        ASSERT_TRUE(r) << c.args;
        EXPECT_EQ(r->map, c.map) << c.args;
        EXPECT_EQ(r->x, c.x) << c.args;
        EXPECT_EQ(r->y, c.y) << c.args;
        EXPECT_EQ(r->command, c.command) << c.args;
        EXPECT_EQ(r->stone, c.stone) << c.args;
    }
    // In order: empty text, no tag, a tag with a letter in it, one field too few, a command
    // without quotes, a missing closing quote, a suffix other than 1, and an empty tag.
    for (const char* bad : {"", "101~35~40~\"x\"", "12a,1~2~3~\"x\"", "9,1~2~\"x\"", "9,1~2~3~x", "9,1~2~3~\"x",
                            "9,1~2~3~\"x\",2", ",1~2~3~\"x\""})
        EXPECT_FALSE(devserver::parseTravelCall(bad)) << bad;
}

TEST(AutoPlaySetup, LinesFillTheScriptAndTheRestGoesToTheWorld) {
    // One text mixes both kinds of line: the first six configure auto-play, while target and
    // appear belong to the world. The hunt line also checks that a trailing # remark is dropped
    // before its values are read.
    const auto s = devserver::parseAutoPlayScenario(
        "autoplay player=1000 map=101\n"
        "vitals hp=80 maxhp=120 mp=30 maxmp=60\n"
        "drain every=500 hp=10 mp=5 by=5001\n"
        "potion id=301 hp=50\n"
        "hunt map=101 x=60 y=42   # the hunting point\n"
        "fault offcell\n"
        "target id=5002 hits=3\n"
        "appear monster id=5002 x=48 y=40 typeid=3002\n");
    const auto& a = s.autoPlay;
    EXPECT_TRUE(a.active);
    EXPECT_EQ(a.vitals.maxHp, 120);
    EXPECT_EQ(a.drainEveryMs, 500);
    EXPECT_EQ(a.drainBy, 5001u);
    ASSERT_EQ(a.potions.size(), 1u);
    EXPECT_EQ(a.potions[0].hp, 50);
    ASSERT_TRUE(a.hunt);
    EXPECT_EQ(a.hunt->x, 60);
    EXPECT_TRUE(a.has(devserver::TravelFault::OffCell));
    EXPECT_TRUE(s.world.fight.active);
    EXPECT_EQ(s.world.creatures.size(), 1u);
    // A target line sets up the fight but must not switch auto-play on.
    EXPECT_FALSE(devserver::parseAutoPlayScenario("target id=1\n").autoPlay.active);
    // An unknown fault name, a hunt point without y, a potion without an id and a value that is
    // not a number each throw, so a mistyped scenario cannot load with parts left out.
    for (const char* bad : {"fault sometimes\n", "hunt map=1 x=2\n", "potion hp=3\n", "vitals hp=ten\n"})
        EXPECT_THROW(devserver::parseAutoPlayScenario(bad), std::invalid_argument) << bad;
}

TEST(AutoPlaySetup, TeamLinesNameThePlayerWhoInvitesOrApplies) {
    // Brackets belong to the name, while the blanks and the # remark after the second name do not.
    // Cues keep the order of their lines.
    const auto s = devserver::parseAutoPlayScenario("team invite=队长[3区]\nteam apply=新人  # after login\n");
    ASSERT_EQ(s.teamCues.size(), 2u);
    EXPECT_FALSE(s.teamCues[0].apply);
    EXPECT_EQ(s.teamCues[0].from, "队长[3区]");
    EXPECT_TRUE(s.teamCues[1].apply);
    EXPECT_EQ(s.teamCues[1].from, "新人");
    EXPECT_FALSE(s.autoPlay.active);
    // A team line takes exactly one of invite or apply, with a name that is not empty and no stray
    // words.
    for (const char* bad : {"team\n", "team invite=a apply=b\n", "team invite=\n", "team x invite=a\n"})
        EXPECT_THROW(devserver::parseAutoPlayScenario(bad), std::invalid_argument) << bad;
}

TEST(AutoPlaySetup, ASkillLineSetsTheShortCutRefusal) {
    EXPECT_FALSE(devserver::parseAutoPlayScenario("hero level=3\n").skillRefusal);
    // The value must fit one byte: 256 and -1 are refused rather than wrapped to 0 and 255.
    EXPECT_EQ(devserver::parseAutoPlayScenario("skill refuse=7\n").skillRefusal, std::optional<std::uint8_t>(7));
    for (const char* bad : {"skill\n", "skill refuse=256\n", "skill refuse=-1\n", "skill refuse=x\n"})
        EXPECT_THROW(devserver::parseAutoPlayScenario(bad), std::invalid_argument) << bad;
}

TEST(AutoPlaySetup, ADeathLineGivesTheRevivesKillerCountAndChoices) {
    EXPECT_FALSE(devserver::parseAutoPlayScenario("hero level=3\n").death);
    // Zero seconds is a given value, held as an optional containing 0, and must not be confused
    // with a value left out.
    const auto d = devserver::parseAutoPlayScenario("death by=2002 killer=野猪王 seconds=0 price=20 layout=9\n").death;
    ASSERT_TRUE(d);
    EXPECT_EQ(d->by, std::optional<std::uint32_t>(2002));
    EXPECT_EQ(d->killer, std::optional<std::string>("野猪王"));
    EXPECT_EQ(d->seconds, std::optional<int>(0));
    EXPECT_EQ(d->price, std::optional<int>(20));
    EXPECT_EQ(d->layout, std::optional<int>(9));
    // Values left out keep the service's own.
    const auto bare = devserver::parseAutoPlayScenario("death\n");
    // A bare death line still fills the outer optional, so its presence alone tells it from a
    // scenario with no death line; the inner values stay empty.
    ASSERT_TRUE(bare.death);
    EXPECT_FALSE(bare.death->killer || bare.death->seconds || bare.death->by);
    // The killer's name may not hold + or a back quote, the characters that separate fields in the
    // script commands. Negative seconds and a negative id are refused too.
    for (const char* bad : {"death x\n", "death killer=a+b\n", "death killer=a`1\n", "death seconds=-1\n",
                            "death price=x\n", "death by=-2\n"})
        EXPECT_THROW(devserver::parseAutoPlayScenario(bad), std::invalid_argument) << bad;
}

TEST(AutoPlaySetup, ScriptLinesKeepTheirCommandsWhole) {
    // Commands here contain blanks, + and back quotes, so they cannot be split into words like the
    // other lines. Indentation, the gap before the command and trailing blanks are dropped, but
    // the " x" inside the push stays.
    const auto s = devserver::parseAutoPlayScenario(
        "push opendialog`control`12+20010=1 x\n"
        "  answer baoguo_mianbandakai   opendialog`{route}`{n}+91 \n"
        "answer shuxingxitong_minabandakai(exploitDialog) opendialog`{route}`{n}\n"
        "answer f(0,d) opendialog`d`1+0=5\n"
        "answer f(0,d) opendialog`{route}`{n}+0=5+x\n"
        "answer f(1,d) opendialog`{route}`{n}+1=0\n"
        "hero level=70\n"
        "target id=1\n");
    EXPECT_EQ(s.pushes, std::vector<std::string>{"opendialog`control`12+20010=1 x"});
    // Five answer lines give four answers, because the two for f(0,d) merge. The same function
    // with the pattern 1,d stays separate.
    ASSERT_EQ(s.answers.size(), 4u);
    EXPECT_EQ(s.answers[0].function, "baoguo_mianbandakai");
    EXPECT_EQ(s.answers[0].argPattern, "");
    // The {route} and {n} placeholders come through parsing unchanged.
    EXPECT_EQ(s.answers[0].commands, std::vector<std::string>{"opendialog`{route}`{n}+91"});
    // Only the calls whose arguments name the feats window.
    EXPECT_EQ(s.answers[1].function, "shuxingxitong_minabandakai");
    EXPECT_EQ(s.answers[1].argPattern, "exploitDialog");
    // Two lines of one function and part: one answer of two commands, in line order.
    EXPECT_EQ(s.answers[2].argPattern, "0,d");
    EXPECT_EQ(s.answers[2].commands, (std::vector<std::string>{"opendialog`d`1+0=5", "opendialog`{route}`{n}+0=5+x"}));
    EXPECT_EQ(s.answers[3].commands, std::vector<std::string>{"opendialog`{route}`{n}+1=0"});
    EXPECT_EQ(s.level, 70);
    EXPECT_FALSE(s.autoPlay.active) << "script lines alone start no auto-play";
    EXPECT_FALSE(devserver::parseAutoPlayScenario("target id=1\n").level);
    // Refused are a push or answer without a command, an unclosed or empty argument pattern, a
    // missing function name, and a hero line whose level is missing or not a number.
    for (const char* bad : {"push\n", "answer f\n", "answer f(x c\n", "answer f() c\n", "answer (x) c\n", "hero\n",
                            "hero level=high\n"})
        EXPECT_THROW(devserver::parseAutoPlayScenario(bad), std::invalid_argument) << bad;
}

TEST(AutoPlaySetup, TheSampleScenarioReads) {
    const char* src = std::getenv("VOMIRA_SOURCE_DIR");
    // The check has to stop the test here, since building a std::string from a null pointer is
    // undefined.
    ASSERT_NE(src, nullptr);
    const auto s = devserver::parseAutoPlayScenario(
        rt::readFileText(std::string(src) + "/assets/creatures/autoplay.txt", 1 << 20));
    EXPECT_TRUE(s.autoPlay.active);
    // These counts mirror the sample file, so adding or removing a potion, target or creature
    // there means changing them here.
    EXPECT_EQ(s.autoPlay.potions.size(), 2u);
    EXPECT_EQ(s.world.fight.targets.size(), 3u);
    EXPECT_EQ(s.world.creatures.size(), 4u);
}

TEST(AutoPlaySetup, TheHuntingAnswerCarriesEachFault) {
    // The case with no fault is the reference. The faults drop x and y, replace the map id with
    // letters, or give a cell of 9999,9999.
    const struct {
        const char* fault;
        const char* answer;
    } cases[] = {{"", "findpoint`101`60`42"},
                 {"fault missingfields\n", "findpoint`101"},
                 {"fault nanids\n", "findpoint`abc`60`42"},
                 {"fault outside\n", "findpoint`101`9999`9999"}};
    for (const auto& c : cases) {
        const auto s = devserver::parseAutoPlayScenario(std::string("hunt map=101 x=60 y=42\n") + c.fault);
        EXPECT_EQ(devserver::huntCommand(s.autoPlay), c.answer) << c.fault;
    }
    // A hunt line naming an NPC yields findnpc instead of findpoint, and the hook falls back to 0
    // when it is not given.
    EXPECT_EQ(devserver::huntCommand(devserver::parseAutoPlayScenario("hunt npc=88\n").autoPlay),
              "findnpc`88`havehook:0");
    EXPECT_EQ(devserver::huntCommand(devserver::parseAutoPlayScenario("hunt npc=88 hook=1008\n").autoPlay),
              "findnpc`88`havehook:1008");
    // Without a hunt line there is no command at all, rather than an empty one.
    EXPECT_FALSE(devserver::huntCommand(devserver::parseAutoPlayScenario("autoplay\n").autoPlay));
}

// Holds one running server with its services and one client. Nothing exists until a test calls
// start(), because each test needs its own scenario; a test may call stop() and start() again to
// try several.
class AutoPlayServiceTest : public ::testing::Test {
protected:
    // Shared by the ScriptService and the travel() helper. A tag made with another key is refused.
    static constexpr std::uint32_t kKey = 77;

    void start(const char* scenario) {
        script = devserver::parseAutoPlayScenario(scenario).autoPlay;
        server = std::make_unique<devserver::GameServer>();
        scripts = std::make_unique<devserver::ScriptService>(*server, kKey);
        // The service is attached before the server starts, so it is in place when the first
        // client connects. Stages go to the callback and not to the client, so tests look for them
        // in the stages vector.
        service = std::make_unique<devserver::AutoPlayService>(*server, *scripts, script,
                                                               [this](const devserver::StageEntry& s) { stages.push_back(s); });
        server->start();
        client = std::make_unique<devserver_test::PlainClient>(server->port());
        ASSERT_TRUE(client->connected());
        // A connected client may not yet be listed by the server, so this polls for up to 200
        // times 10 ms, two seconds, before a test sends or drains anything.
        for (int i = 0; i < 200 && server->connections().empty(); ++i) std::this_thread::sleep_for(10ms);
        ASSERT_FALSE(server->connections().empty());
    }
    void TearDown() override { stop(); }
    // Takes things down in reverse of start(): the service was built on scripts and server, so it
    // goes before them. It may run twice, once in a test and again from TearDown, hence the check
    // on server. Clearing pending keeps leftover bytes of one connection from being read as the
    // start of the next.
    void stop() {
        client.reset();
        service.reset();
        scripts.reset();
        if (server) server->stop();
        server.reset();
        pending.clear();
    }
    static Bytes call(const std::string& text) { return devserver_test::scriptCall(text); }
    // A travel call as the client sends it, with its tag.
    static Bytes travel(const std::string& args, std::uint32_t key = kKey) {
        // The tag is computed over the GBK bytes of the arguments, not the UTF-8 text written in
        // the tests.
        return call("xfxmove(" + std::to_string(devserver::travelTag(devserver::gbkFromUtf8(args), key)) + "," + args + ")");
    }
    static Bytes itemUse(std::uint32_t id) {
        Bytes body;
        // Four little-endian 32-bit words, 16 bytes in all, with the item's id first.
        for (std::uint32_t v : {id, 0u, 1000u, 1000u}) devserver::appendLE32(body, v);
        return devserver::makeMessage(devserver::kItemUseId, body);
    }
    // What the request is answered with (read until quiet).
    std::vector<Bytes> ask(const Bytes& request, std::chrono::milliseconds first = 1000ms) {
        EXPECT_TRUE(client->send(devserver::encodeClientFrame(request)));
        return readQuiet(first);
    }
    // A request that should go unanswered: a shorter wait.
    bool unanswered(const Bytes& request) { return ask(request, 300ms).empty(); }
    std::vector<Bytes> readQuiet(std::chrono::milliseconds first = 1000ms) {
        return devserver_test::readUntilQuiet(*client, pending, first);
    }
    // The text starts after the first 8 bytes of the body and is GBK on the wire. The message must
    // have at least those 8 bytes.
    static std::string commandText(const Bytes& m) {
        const auto body = devserver::messageBody(m);
        return devserver::utf8FromGbk(body.subspan(8));
    }
    // Polls for up to two seconds, since records are written while the server handles the request.
    // The whole list is searched, so a line recorded earlier in the same run also counts.
    bool waitForRecord(const std::string& line) {
        for (int i = 0; i < 200; ++i) {
            for (const auto& r : service->records())
                if (r == line) return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    std::unique_ptr<devserver::GameServer> server;
    devserver::AutoPlayScript script;
    std::unique_ptr<devserver::ScriptService> scripts;
    std::unique_ptr<devserver::AutoPlayService> service;
    std::unique_ptr<devserver_test::PlainClient> client;
    std::vector<devserver::StageEntry> stages;
    // Received bytes not yet consumed as whole messages, carried from one read to the next.
    Bytes pending;
};

TEST_F(AutoPlayServiceTest, ATravelOnTheMapIsASpaceMoveThenTheCarriedCommand) {
    start("autoplay player=1000 map=101\n");
    const auto got = ask(travel("101~35~40~\"findnpc`503`a(b,c)\""));
    // The order matters: the hero is moved first, then the client is told to carry on with its
    // command.
    ASSERT_EQ(got.size(), 2u);
    ASSERT_EQ(devserver::messageId(got[0]), 0x0221);
    const auto move = devserver::messageBody(got[0]);
    EXPECT_EQ(devserver::readLE32(move, 0), 1000u);
    // Coordinates are 16-bit little-endian at bytes 6 and 8, so x 35 arrives as 35 then 0.
    EXPECT_EQ(move[6] | move[7] << 8, 35);
    EXPECT_EQ(move[8] | move[9] << 8, 40);
    ASSERT_EQ(devserver::messageId(got[1]), devserver::kScriptCommandId);
    EXPECT_EQ(commandText(got[1]), "xfxreturn`findnpc`503`a(b,c)");
    EXPECT_TRUE(stages.empty());
    EXPECT_EQ(service->records().back(), "travel map=101 x=35 y=40 command=findnpc`503`a(b,c)");
}

TEST_F(AutoPlayServiceTest, ATravelToAnotherMapSendsAStageAndTheOffCellFaultLands12CellsEast) {
    start("autoplay map=101\nfault offcell\n");
    const auto got = ask(travel("1008~10~12~\"findnpc`88\",1"));
    // Only the command reaches the client here; the map change shows up as a stage entry instead
    // of a move message.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(commandText(got[0]), "xfxreturn`findnpc`88");
    ASSERT_EQ(stages.size(), 1u);
    EXPECT_EQ(stages[0].mapId, 1008);
    // The fault shifts x alone, while y and the map stay as requested.
    EXPECT_EQ(stages[0].x, 10 + devserver::kOffCellDistance);
    EXPECT_EQ(stages[0].y, 12);
    EXPECT_EQ(service->position().map, 1008);
}

TEST_F(AutoPlayServiceTest, RefusedTravelCallsGetNoAnswer) {
    // Each case passes the checks before the one it names: a wrong key, a missing field,
    // well-formed but empty coordinates, and finally a valid call silenced by the fault.
    const struct {
        const char* setup;
        Bytes request;
        const char* record;
    } cases[] = {
        {"autoplay\n", travel("101~35~40~\"findpoint`101`35`40\"", kKey + 1), "travel refused tag"},
        {"autoplay\n", travel("101~35~\"findpoint\""), "travel refused fields"},
        {"autoplay\n", travel("~~~\"opendialog`x\""), "travel refused cell"},
        {"autoplay\nfault noanswer\n", travel("101~35~40~\"findpoint`101`35`40\""), "travel refused noanswer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        // A new service per case starts with its own records, so a line from an earlier case
        // cannot satisfy the wait.
        start(c.setup);
        EXPECT_TRUE(unanswered(c.request));
        EXPECT_TRUE(waitForRecord(c.record));
        stop();
    }
}

TEST_F(AutoPlayServiceTest, TheHuntingRequestIsAnsweredUnlessNoAnswerAndReportsAreRecorded) {
    start("autoplay\nhunt map=101 x=60 y=42\n");
    auto got = ask(call("GuaJi_ZhaoGuai()"));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(commandText(got[0]), "findpoint`101`60`42");
    EXPECT_TRUE(unanswered(call("SetGuaJiStatus(1)")));
    EXPECT_TRUE(unanswered(call("youliquest_caijikaishi(6001)")));
    EXPECT_EQ(service->records(), (std::vector<std::string>{"zhaoguai", "guaji 1", "gather 6001"}));
    stop();
    // The noanswer fault holds back the reply only; the request is still recorded.
    start("autoplay\nhunt map=101 x=60 y=42\nfault noanswer\n");
    EXPECT_TRUE(unanswered(call("GuaJi_ZhaoGuai()")));
    EXPECT_TRUE(waitForRecord("zhaoguai"));
}

TEST_F(AutoPlayServiceTest, APotionRestoresUpToTheLimitAndOtherItemsChangeNothing) {
    start("autoplay\nvitals hp=100 maxhp=100 mp=50 maxmp=50\ndrain hp=30 mp=20\npotion id=301 hp=20 mp=40\n");
    // Called by hand, as the scenario gives no interval. HP goes from 100 to 70 and MP from 50 to
    // 30, read below at offsets 4 and 12.
    service->drain();
    auto drained = readQuiet();
    ASSERT_EQ(drained.size(), 1u);
    const auto v = devserver::messageBody(drained[0]);
    EXPECT_EQ(devserver::readLE32(v, 4), 70u);
    EXPECT_EQ(devserver::readLE32(v, 12), 30u);
    // HP rises from 70 to 90. MP would reach 30 + 40 = 70 but stops at the maximum of 50.
    auto got = ask(itemUse(301));
    ASSERT_EQ(got.size(), 1u);
    const auto after = devserver::messageBody(got[0]);
    EXPECT_EQ(devserver::readLE32(after, 4), 90u);
    EXPECT_EQ(devserver::readLE32(after, 12), 50u) << "capped at the limit";
    // An item that is no potion is recorded, yet no vitals message follows and HP stays at 90.
    EXPECT_TRUE(unanswered(itemUse(999)));
    EXPECT_TRUE(waitForRecord("use id=999"));
    EXPECT_EQ(service->vitals().hp, 90);
}

TEST_F(AutoPlayServiceTest, TheDrainScheduleLowersTheValuesByItself) {
    start("autoplay\nvitals hp=100 maxhp=100\ndrain every=50 hp=10\n");
    // Nothing calls drain() here. HP 80 needs two rounds, 100 to 90 to 80, so the line appears
    // only if the timer repeats.
    EXPECT_TRUE(waitForRecord("drain hp=80 mp=50"));
}

}  // namespace
