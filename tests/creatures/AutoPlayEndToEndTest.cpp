// The character playing by itself against the test server on the sample town, on the fake clock:
// auto-hunt reports to the server, fights the nearest monster one hit per hit delay until it
// dies, asks for a hunting ground when no monster is in sight and walks where the answer sends
// it; travel commands walk to NPCs and cells or ask the server for a teleport, whose xfxreturn
// raises the waiting flag until the player is near the target. What the client sent is read
// from the server's records.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "CreatureManager.h"
#include "Game.h"
#include "StructDefines/stMapItem.h"
#include "creatures/MainPlayer.h"
#include "creatures/enumCreature.h"
#include "devserver/AutoPlayScenario.h"
#include "devserver/Creatures.h"
#include "devserver/ScriptService.h"
#include "devserver/StepService.h"
#include "devserver/WorldService.h"
#include "gamecfg/SyntheticTables.h"
#include "gamemap.h"
#include "mydb_gamecfg.h"
#include "rt/Function.h"
#include "support/creatures/OwnCharacterSession.h"
#include "ui/lua/LuaScript.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"

namespace {

using creatures::enumCreature;
using ui::lua::LuaScript;

class AutoPlayEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    // Logs in with an auto-play scenario (devserver/AutoPlayScenario.h) and enters the town.
    void enter(const char* scenario) {
        auto s = devserver::parseAutoPlayScenario(std::string("autoplay player=1000 map=101\n") + scenario);
        enterWorld(std::move(s.world), true, [&] {
            scripts = std::make_unique<devserver::ScriptService>(game, 0);
            autoPlay = std::make_unique<devserver::AutoPlayService>(
                game, *scripts, s.autoPlay, [this](const devserver::StageEntry& e) { worldService->sendStage(e); });
        });
    }
    void TearDown() override {
        for (const auto& c : CreatureManager::values()) c->dispose();
        Game::mainPlayer()->dispose();
        stage->frames(20, 20);
        autoPlay.reset();
        scripts.reset();
        TownSessionFixture::TearDown();
    }

    // A frame as the shell runs it: the arrival watch, the creatures and the ground items.
    void tick() override {
        LuaScript::xfxupdate();
        OwnCharacterSession::tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // lets the requests arrive
    }

    // The auto-play service's records starting with the text.
    std::vector<std::string> served(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& r : autoPlay->records())
            if (r.rfind(prefix, 0) == 0) out.push_back(r);
        return out;
    }
    // The fake clock at each new record of the kind, over the frames.
    std::vector<int> timesOf(const std::string& kind, int frames) {
        std::vector<int> at;
        const size_t before = records(kind).size();
        for (int i = 0; i < frames; ++i) {
            while (at.size() < records(kind).size() - before) at.push_back(rt::getTimer());
            tick();
        }
        return at;
    }
    static bool near(int x, int y, int cells) {
        return std::abs(mp()->m_nMapX - x) <= cells && std::abs(mp()->m_nMapY - y) <= cells;
    }

    std::unique_ptr<devserver::ScriptService> scripts;
    std::unique_ptr<devserver::AutoPlayService> autoPlay;
};

// ---- auto-hunt ----

TEST_F(AutoPlayEndToEnd, AutoHuntOnReportsToTheServer) {
    enter("");
    mp()->set_m_boAutoHoot(true);
    ASSERT_TRUE(run([&] { return !served("guaji").empty(); }, 300));
    // With nothing to hunt before the first hunting-ground request, the search turns auto-hunt
    // off again (and reports "0"); the switch itself reports "1" first.
    EXPECT_EQ(served("guaji").front(), "guaji 1");
}

TEST_F(AutoPlayEndToEnd, AWarriorHitsTheNearestMonsterEvery950MsUntilItDiesThenTakesTheNext) {
    enter("target id=5001 hits=3 hp=90\n"
          "target id=5002 hits=2 hp=60\n"
          "loot of=5001 id=71 base=40\n"
          "appear monster id=5002 x=49 y=40 typeid=3002 name=骷髅兵 hp=60\n"
          "appear monster id=5001 x=47 y=40 typeid=3002 name=骷髅兵 hp=90\n");
    ASSERT_TRUE(run([&] { return creature("5001") && creature("5002"); }, 300));
    mp()->set_m_boAutoHoot(true);
    const auto hits = timesOf("fight", 1500);
    const auto fights = records("fight");
    ASSERT_GE(fights.size(), 5u);
    for (size_t i = 0; i < 3; ++i) EXPECT_NE(fights[i].find("target=5001"), std::string::npos) << "the nearest first";
    for (size_t i = 3; i < 5; ++i) EXPECT_NE(fights[i].find("target=5002"), std::string::npos) << "then the next";
    for (size_t i = 1; i < 3; ++i) EXPECT_GE(hits[i] - hits[i - 1], 950 - 48) << "hit " << i;
    EXPECT_EQ(worldService->fight()->hitsOn(5001), 3);
    // The drop of the first is picked up before the second is fought to its end.
    ASSERT_FALSE(records("pick").empty());
    EXPECT_EQ(records("pick")[0], "pick id=71 high=0 x=47 y=40");
}

TEST_F(AutoPlayEndToEnd, WithNoMonsterInSightTheHuntingRequestGoesOutOncePer5sAndItsAnswerIsWalked) {
    enter("hunt map=101 x=60 y=42\n");
    // The first request also waits out the hunting-request delay from the program's start.
    stage->driver().clock().advance(creatures::MainPlayer::kHuntRequestMs);
    mp()->SetAutoAttack();  // as the HUD's auto-fight button starts it
    const auto asked = [&] { return served("zhaoguai").size(); };
    ASSERT_TRUE(run([&] { return asked() >= 1; }, 600));
    const int first = rt::getTimer();
    ASSERT_TRUE(run([&] { return near(60, 42, 1) || asked() >= 2; }, 3000));
    EXPECT_TRUE(near(60, 42, 1)) << "walked to the hunting point";
    EXPECT_TRUE(mp()->m_boAutoHoot()) << "auto-hunt stays on";
    if (asked() >= 2) {
        EXPECT_GE(static_cast<int>(rt::getTimer()) - first, 5000);
    }
}

TEST_F(AutoPlayEndToEnd, ATravelCommandJustBeforeSuppressesTheHuntingRequest) {
    enter("hunt map=101 x=60 y=42\n");
    scripts->push({"closeAutoAttack"});
    settle(10);
    mp()->set_m_boAutoHoot(true);
    settle(200);  // about 3 s on the fake clock
    EXPECT_TRUE(served("zhaoguai").empty());
}

// Without the gathering quest a gathering point nearer than the monster is passed over.
TEST_F(AutoPlayEndToEnd, AGatheringPointInFrontOfAMonsterNoLongerHidesIt) {
    enter("target id=5001 hits=3 hp=90\n"
          "appear monster id=6001 x=46 y=40 typeid=3001 name=矿石\n"
          "appear monster id=5001 x=48 y=40 typeid=3002 name=骷髅兵 hp=90\n");
    ASSERT_TRUE(run([&] { return creature("6001") && creature("5001"); }, 300));
    mp()->set_m_boAutoHoot(true);
    ASSERT_TRUE(run([&] { return !records("fight").empty(); }, 600));
    EXPECT_NE(records("fight")[0].find("target=5001"), std::string::npos) << records("fight")[0];
    EXPECT_TRUE(served("gather").empty());
    EXPECT_TRUE(served("zhaoguai").empty()) << "a monster was in sight";
}

TEST_F(AutoPlayEndToEnd, HpBelowTheLimitDrinksOnePotionAtATime) {
    enter("vitals hp=100 maxhp=100 mp=50 maxmp=50\n"
          "drain hp=60 mp=40\n"
          "potion id=301 hp=20\n"
          "potion id=302 mp=20\n");
    // Keep both at 80 % with the two potions chosen (before they reach the bag).
    const auto settings = ui::setting::MsgDef::stUserSettingsEndecoder::settinginfo();
    settings->setHPDrugid(3);
    settings->setMPDrugid(11);
    settings->setBoKeepHp(true);
    settings->setNHpValue(80);
    settings->setBoKeepMp(true);
    settings->setNMpValue(80);
    for (auto [id, base] : {std::pair{301u, 3}, std::pair{302u, 11}}) {
        devserver::GroundItem item;
        item.idLow = id;
        item.baseId = base;
        item.count = 5;
        worldService->send(devserver::makeBagItem(item));
    }
    mp()->set_m_boAutoHoot(true);
    autoPlay->drain();
    const auto at = timesOf("potion", 250);
    const auto potions = served("potion");
    ASSERT_GE(potions.size(), 2u);
    EXPECT_EQ(potions[0].rfind("potion id=301", 0), 0u) << "HP before MP";
    for (size_t i = 1; i < at.size(); ++i) EXPECT_GE(at[i] - at[i - 1], 1000 - 48);
}

// ---- travel ----

TEST_F(AutoPlayEndToEnd, AnNpcOnThisMapIsWalkedToWithoutATravelCall) {
    enter("");
    play("appear full id=7503 x=35 y=42 type=2 typeid=5 name=药店老板\n");
    scripts->push({"findnpc`503"});
    ASSERT_TRUE(run([&] { return mp()->m_nFindNpc == 503; }, 300));
    EXPECT_TRUE(run([&] { return near(35, 42, 3); }, 3000)) << "walked to the NPC";
    settle(100);
    EXPECT_TRUE(served("travel").empty());
    EXPECT_TRUE(LuaScript::sentCalls().empty() || LuaScript::sentCalls().back().text.rfind("xfxmove", 0) != 0);
}

TEST_F(AutoPlayEndToEnd, AnUnreachableNpcIsOneTeleportAndTheCarriedCommandIsWatchedToArrival) {
    enter("");
    scripts->push({"findnpc`89"});
    ASSERT_TRUE(run([&] { return !served("travel").empty(); }, 600));
    settle(30);
    ASSERT_EQ(served("travel").size(), 1u);
    EXPECT_EQ(served("travel")[0], "travel map=1009 x=20 y=20 command=findnpc`89");
    // The stage onto map 1009 and the xfxreturn: the flag goes up and drops near the NPC.
    ASSERT_TRUE(run([&] { return gamemap::getme()->m_nMapID == 1009; }, 3000));
    ASSERT_TRUE(run([&] { return LuaScript::xfxStr == "findnpc`89"; }, 600));
    EXPECT_TRUE(run([&] { return !LuaScript::IsWatingXFX; }, 600)) << "near the target";
    EXPECT_EQ(mp()->m_nFindNpc, 89);
}

TEST_F(AutoPlayEndToEnd, ATeleport12CellsOffKeepsTheFlagUpUntilTheWait) {
    enter("fault offcell\n");
    scripts->push({"findnpc`89"});
    ASSERT_TRUE(run([&] { return gamemap::getme()->m_nMapID == 1009 && LuaScript::IsWatingXFX; }, 3000));
    const int up = rt::getTimer();
    ASSERT_TRUE(run([&] { return static_cast<int>(rt::getTimer()) - up >= 9000 || !LuaScript::IsWatingXFX; }, 20000));
    EXPECT_TRUE(LuaScript::IsWatingXFX) << "12 cells off: not near";
    ASSERT_TRUE(run([&] { return !LuaScript::IsWatingXFX; }, 5000));
    EXPECT_GE(static_cast<int>(rt::getTimer()) - up, 10000 - 100) << "dropped by the wait";
}

// The travel call the client sent next, read by the server (none within the frames).
std::optional<devserver::TravelRequest> nextTravel(devserver::ScriptService& scripts) {
    const auto call = scripts.waitForCall("xfxmove", std::chrono::milliseconds(0));
    if (!call) return std::nullopt;
    EXPECT_TRUE(call->tagOk.value_or(false)) << call->text;
    return devserver::parseTravelCall(call->args);
}

// Maps 9001 and 9003 have no gate; the mine (102) is reached through gate 1.
TEST_F(AutoPlayEndToEnd, APointIsLookedForOnTheJobsMapAndElseAskedForOnTheFirst) {
    enter("fault noanswer\n");
    const struct {
        int job;
        int destMap;
        bool travel;
    } cases[] = {{enumCreature::JOB_WARRIOR, 9001, true}, {enumCreature::JOB_TAOIST, 9001, true},
                 {enumCreature::JOB_WIZZARD, 102, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.job);
        mp()->m_nJob = c.job;
        scripts->push({"findpoint`9001,102,9003`20`20"});
        std::optional<devserver::TravelRequest> sent;
        run([&] { return (sent = nextTravel(*scripts)).has_value(); }, 120);
        // A destination without a path is dropped by the auto-play once the travel call is out;
        // a reachable one is walked.
        if (!c.travel) {
            EXPECT_EQ(mp()->m_nDestMap, c.destMap);
        }
        ASSERT_EQ(sent.has_value(), c.travel);
        if (sent) {
            EXPECT_EQ(sent->map + "~" + sent->x + "~" + sent->y, "9001~20~20");
            EXPECT_EQ(sent->command, "findpoint`9001,102,9003`20`20");
        }
    }
}

// The player stands 10 cells from NPC 503: each button asks the server, with the target's cell.
TEST_F(AutoPlayEndToEnd, TheTeleportButtonAsksTheServerWithTheChosenTarget) {
    enter("fault noanswer\n");
    const struct {
        const char* command;
        const char* cell;  // "" for no travel call
    } cases[] = {
        {"findnpc`503", "101~35~42"},
        {"findnpc`502,503", "101~35~42"},  // the first listed NPC on this map
        {"findpoint`102,101`35`40", "101~35~40"},
        {"findpoint`102,103`35`40", "102~35~40"},
        {"opendialog`shop", "~~"},
        {"sendluapack`Shop_Open", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        LuaScript::excuteScript(c.command);
        std::optional<devserver::TravelRequest> sent;
        run([&] { return (sent = nextTravel(*scripts)).has_value(); }, 60);
        ASSERT_EQ(sent.has_value(), *c.cell != 0);
        if (!sent) continue;
        EXPECT_EQ(sent->map + "~" + sent->x + "~" + sent->y, c.cell);
        EXPECT_EQ(sent->command, c.command);
        EXPECT_EQ(LuaScript::flynpc, c.command);
    }
}

TEST_F(AutoPlayEndToEnd, HostileTravelStringsChangeNothingAndTheNextStringIsHandled) {
    enter("");
    const int x = mp()->m_nMapX, y = mp()->m_nMapY;
    scripts->push({"findpoint", "findnpc", "walkto", "findnpc`abc", "findpoint`abc`1`2", "findpoint`101`9999`9999",
                   "xfxreturn`xfxreturn`xfxreturn`findpoint", "findnpc`503"});
    ASSERT_TRUE(run([&] { return mp()->m_nFindNpc == 503; }, 600)) << "the last string is handled";
    EXPECT_EQ(mp()->m_nMapX, x);
    EXPECT_EQ(mp()->m_nMapY, y);
    EXPECT_EQ(gamemap::getme()->m_nMapID, 101);
}

}  // namespace
