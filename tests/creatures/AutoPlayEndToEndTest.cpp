// The character playing by itself against the test server on the sample town, on the fake clock:
// auto-hunt reports to the server, fights the nearest monster one hit per hit delay until it
// dies, asks for a hunting ground when no monster is in sight and walks where the answer sends
// it; travel commands walk to NPCs and cells or ask the server for a teleport, whose xfxreturn
// raises the waiting flag until the player is near the target; travel calls asked for while the
// character is busy wait for its idle steps; self-buffs, the town return and the potion marker
// follow what the server grants and takes. What the client sent is read from the server's
// records.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "devserver/ChatSkills.h"
#include "devserver/Creatures.h"
#include "devserver/ScriptService.h"
#include "devserver/StepService.h"
#include "devserver/WorldService.h"
#include "gamecfg/SyntheticTables.h"
#include "gamemap.h"
#include "mydb_gamecfg.h"
#include "rt/Function.h"
#include "support/creatures/OwnCharacterSession.h"
#include "support/starling/Tap.h"
#include "ui/bag.h"
#include "ui/character/characterDialog.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/skill/StructDef/stSkillLvl.h"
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
        autoPlay.reset();
        scripts.reset();
        OwnCharacterSession::TearDown();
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
            const size_t now = records(kind).size();
            while (at.size() < now - before) at.push_back(rt::getTimer());
            tick();
        }
        return at;
    }
    // Puts a bag item of that base on the client and waits until the bag holds it.
    void giveItem(std::uint32_t id, int base, int count = 5) {
        devserver::GroundItem item;
        item.idLow = id;
        item.baseId = base;
        item.count = count;
        worldService->send(devserver::makeBagItem(item));
        ASSERT_TRUE(run([&] { return ui::bag::getItemCount(base, true) >= 1; }, 300));
    }
    // The main screen's auto-fight button, tapped as a player taps it (the screen shown first).
    void tapAutoFight() {
        if (layers.empty()) installUiLayers({"ui_base", "ui_control"});
        showHud();
        ASSERT_TRUE(testsupport::tap(*stage, *ui::control::getme()->getButton(33)));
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
    ASSERT_NO_FATAL_FAILURE(tapAutoFight());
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
    // Past the delay from the program's start: only the travel command holds the request back.
    stage->driver().clock().advance(creatures::MainPlayer::kHuntRequestMs);
    scripts->push({"closeAutoAttack"});
    settle(10);
    const int command = rt::getTimer();  // handled by now
    mp()->set_m_boAutoHoot(true);
    settle(200);  // about 3 s on the fake clock
    ASSERT_TRUE(sentArrived());
    EXPECT_TRUE(served("zhaoguai").empty());
    EXPECT_FALSE(mp()->m_boAutoHoot()) << "nothing asked before: the search turned auto-hunt off";
    // Turned on again 5 s after the command, it asks.
    ASSERT_TRUE(run([&] { return static_cast<int>(rt::getTimer()) - command > creatures::MainPlayer::kHuntRequestMs; }));
    mp()->set_m_boAutoHoot(true);
    EXPECT_TRUE(run([&] { return !served("zhaoguai").empty(); }, 300));
}

// Started from the HUD's auto-fight button with nothing in sight, the hunt on the auto-road takes
// the monster that comes into sight, not the gathering point in front of it.
TEST_F(AutoPlayEndToEnd, TheAutoRoadHuntPassesOverAGatheringPointInFrontOfTheMonster) {
    enter("fault noanswer\n"
          "target id=5001 hits=3 hp=90\n");
    stage->driver().clock().advance(creatures::MainPlayer::kHuntRequestMs);
    ASSERT_NO_FATAL_FAILURE(tapAutoFight());
    ASSERT_TRUE(run([&] { return served("zhaoguai").size() == 1; }, 300));
    ASSERT_TRUE(mp()->m_boAutoHoot());
    ASSERT_TRUE(ui::control::instance()->getAutoAtt()) << "the auto-fight display";
    play("appear monster id=6001 x=46 y=40 typeid=3001 name=矿石\n"
         "appear monster id=5001 x=48 y=40 typeid=3002 name=骷髅兵 hp=90\n");
    ASSERT_TRUE(run([&] { return !records("fight").empty(); }, 600)) << "the hunt went on";
    EXPECT_NE(records("fight")[0].find("target=5001"), std::string::npos) << records("fight")[0];
    EXPECT_TRUE(served("gather").empty());

    // The button again: the hunt stops, the server hears it, the indicator goes.
    ASSERT_NO_FATAL_FAILURE(tapAutoFight());
    EXPECT_FALSE(mp()->m_boAutoHoot());
    EXPECT_FALSE(ui::control::instance()->getAutoAtt());
    ASSERT_TRUE(within([&] { return served("guaji").size() >= 2; }));
    EXPECT_EQ(served("guaji").back(), "guaji 0");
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

// Travel calls asked for while the hunting character walks to its monster wait in its queue; the
// first idle steps send one each and nothing else, and the walk and the hits go on after the last.
TEST_F(AutoPlayEndToEnd, ThreeQueuedCallsLeaveOnePerIdleStepWithNoWalkOrHitInThoseSteps) {
    enter("fault noanswer\n"
          "target id=5001 hits=50 hp=500\n"
          "appear monster id=5001 x=53 y=40 typeid=3002 name=骷髅兵 hp=500\n");
    ASSERT_TRUE(run([&] { return creature("5001") != nullptr; }, 300));
    mp()->set_m_boAutoHoot(true);
    const auto busy = [&] {
        const int s = mp()->nState();
        return s != enumCreature::STATE_STAND && s != enumCreature::STATE_HOLD && s != enumCreature::STATE_BEATEN;
    };
    ASSERT_TRUE(run(busy, 300)) << "walking to the monster";
    const char* taps[] = {"findnpc`89", "findpoint`9001`20`20", "findnpc`88"};
    for (const char* t : taps) LuaScript::excuteScript(t);  // the teleport button, three taps
    ASSERT_EQ(mp()->m_nextAction.size(), 3u) << "held back while walking";
    const size_t mark = worldService->requests().size();
    ASSERT_TRUE(run([&] { return mp()->m_nextAction.size() < 3; }, 300));
    for (size_t left : {2u, 1u, 0u}) {
        EXPECT_EQ(mp()->m_nextAction.size(), left) << "one per step";
        if (left) tick();
    }
    const auto since = [&] {
        const auto all = worldService->requests();
        return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(mark), all.end());
    };
    const auto isCall = [](const std::string& r) { return r.rfind("script xfxmove", 0) == 0; };
    const auto isPlay = [](const std::string& r) { return r.rfind("step", 0) == 0 || r.rfind("fight", 0) == 0; };
    ASSERT_TRUE(run([&] {
        const auto a = since();
        return std::count_if(a.begin(), a.end(), isCall) == 3 && isPlay(a.back());
    }, 300)) << "the hunt goes on";
    // In the server's arrival order: the three calls one after the other, the hunt after them.
    const auto after = since();
    size_t first = 0;
    while (first < after.size() && !isCall(after[first])) ++first;
    ASSERT_LE(first + 4, after.size());
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NE(after[first + i].find(taps[i]), std::string::npos) << after[first + i];
    }
    EXPECT_TRUE(isPlay(after[first + 3])) << after[first + 3];
    for (size_t i = 0; i < first; ++i) EXPECT_TRUE(isPlay(after[i])) << "sent before the taps: " << after[i];
}

// The server grants the buff on the cast and takes it later: while the buff is on and the skill
// ready, no cast goes out; after the removal, one.
TEST_F(AutoPlayEndToEnd, ASelfBuffIsRecastOnlyWhileItsBuffIsAbsent) {
    enter("selfbuff skill=1004\nselfbuff skill=2004\n");
    worldService->send(devserver::makeAllSkills({devserver::Skill{1004}, devserver::Skill{2004}}));
    ASSERT_TRUE(run([&] { return ui::character::characterDialog::magicOf(2004) != nullptr; }, 300));
    const struct {
        int skill;
        int job;
    } cases[] = {{1004, enumCreature::JOB_WARRIOR}, {2004, enumCreature::JOB_WIZZARD}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skill);
        mp()->m_nJob = c.job;
        const std::string id = std::to_string(c.skill);
        // The casts of the skill on oneself (the player's temporary id is 1000).
        const auto casts = [&] {
            const auto has = [](const std::string& r, const std::string& part) {
                return r.find(part) != std::string::npos;
            };
            size_t n = 0;
            for (const auto& r : records("fight"))
                if ((has(r, " magic=" + id + " ") || has(r, " hit=" + id + " ")) && has(r, " target=1000 ")) ++n;
            return n;
        };
        const auto buffOn = [&] { return mp()->m_BuffMap->containsKey(rt::Value(c.skill)); };
        worldService->send(devserver::makeSkillSetting(static_cast<std::uint32_t>(c.skill), false, true));
        ASSERT_TRUE(run([&] { return casts() >= 1; }, 300)) << "cast at once";
        ASSERT_TRUE(run(buffOn, 300));
        const auto skill = ui::character::characterDialog::magicOf(c.skill);
        ASSERT_TRUE(run([&] { return !skill->isColdIng(); }, 300)) << "the cool-down released the cast lock";
        settle(200);  // about 3 s with the buff on
        ASSERT_TRUE(sentArrived());
        EXPECT_EQ(casts(), 1u) << "not again while the buff is on";
        ASSERT_TRUE(worldService->fight()->endBuff(c.skill));
        ASSERT_TRUE(run([&] { return casts() >= 2; }, 300)) << "recast once the buff is gone";
        ASSERT_TRUE(run(buffOn, 300));
        settle(100);
        ASSERT_TRUE(sentArrived());
        EXPECT_EQ(casts(), 2u);
        // Continuous casting off for the next row.
        worldService->send(devserver::makeSkillSetting(static_cast<std::uint32_t>(c.skill), false, false));
        ASSERT_TRUE(run([&] { return !skill->boContinuousCasting(); }, 300));
    }
}

// HP below the return limit and the hits keep coming, about one a second for 25 s.
TEST_F(AutoPlayEndToEnd, TheTownReturnItemIsUsedAtMostOncePer10sOfHits) {
    enter("vitals hp=100 maxhp=100\n"
          "drain hp=1 by=5001\n"
          "appear monster id=5001 x=47 y=40 typeid=3002 name=骷髅兵\n");
    const auto settings = ui::setting::MsgDef::stUserSettingsEndecoder::settinginfo();
    settings->setBoKeepHp(false);
    settings->setBoKeepMp(false);
    settings->setBoKeepReturnHp(true);
    settings->setHpReturnValue(50);
    settings->setNHpReturnID(41);
    giveItem(401, 41);
    autoPlay->drain(60, 0);  // the first hit: 40 of 100
    std::vector<int> at;
    const int start = rt::getTimer();
    int hits = 1;
    for (int frame = 0; static_cast<int>(rt::getTimer()) - start < 25000 && frame < 5000; ++frame) {
        if (static_cast<int>(rt::getTimer()) - start >= hits * 1000) {
            autoPlay->drain();
            ++hits;
        }
        while (at.size() < served("use").size()) at.push_back(rt::getTimer());
        tick();
    }
    settle(10);
    ASSERT_TRUE(sentArrived());
    const auto uses = served("use");
    ASSERT_GE(uses.size(), 2u) << hits << " hits";
    EXPECT_LE(uses.size(), 3u);
    for (const auto& u : uses) EXPECT_EQ(u, "use id=401");
    for (size_t i = 1; i < at.size(); ++i) EXPECT_GE(at[i] - at[i - 1], 10000 - 48) << "use " << i;
    EXPECT_LT(mp()->m_nHp(), 50) << "the hits went on";
}

TEST_F(AutoPlayEndToEnd, WithHpBelowTheLimitAndNoPotionAtHandTheBuyPotionMarkerIsRaised) {
    enter("vitals hp=100 maxhp=100 mp=50 maxmp=50\n");
    const auto settings = ui::setting::MsgDef::stUserSettingsEndecoder::settinginfo();
    settings->setHPDrugid(3);
    settings->setBoKeepHp(true);
    settings->setNHpValue(80);
    settings->setBoKeepMp(false);
    settings->setBoKeepReturnHp(false);
    const auto hud = ui::control::instance();
    ASSERT_TRUE(hud);
    ASSERT_TRUE(mp()->m_HPDrugs.empty() && mp()->m_HPDrugs_Pack.empty());
    settle(30);
    ASSERT_FALSE(hud->getBuyDrug()) << "HP full";
    autoPlay->drain(60, 0);
    EXPECT_TRUE(run([&] { return hud->getBuyDrug(); }, 300));
    settle(100);
    ASSERT_TRUE(sentArrived());
    EXPECT_TRUE(served("potion").empty());
    EXPECT_TRUE(served("use").empty()) << "nothing is asked of the server";
}

// ---- travel ----

TEST_F(AutoPlayEndToEnd, AnNpcOnThisMapIsWalkedToWithoutATravelCall) {
    enter("");
    play("appear full id=7503 x=35 y=42 type=2 typeid=5 name=药店老板\n");
    scripts->push({"findnpc`503"});
    ASSERT_TRUE(run([&] { return mp()->m_nFindNpc == 503; }, 300));
    EXPECT_TRUE(run([&] { return near(35, 42, 3); }, 3000)) << "walked to the NPC";
    settle(100);
    ASSERT_TRUE(sentArrived());
    EXPECT_TRUE(served("travel").empty());
    EXPECT_TRUE(LuaScript::sentCalls().empty() || LuaScript::sentCalls().back().text.rfind("xfxmove", 0) != 0);
}

TEST_F(AutoPlayEndToEnd, AnUnreachableNpcIsOneTeleportAndTheCarriedCommandIsWatchedToArrival) {
    enter("");
    scripts->push({"findnpc`89"});
    ASSERT_TRUE(run([&] { return !served("travel").empty(); }, 600));
    settle(30);
    ASSERT_TRUE(sentArrived());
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

// Left 12 cells off, the flag does not wait for the 10 s when the server moves the player to
// another map.
TEST_F(AutoPlayEndToEnd, TheArrivalFlagDropsOnAMapChange) {
    enter("fault offcell\n");
    scripts->push({"findnpc`89"});
    ASSERT_TRUE(run([&] { return gamemap::getme()->m_nMapID == 1009 && LuaScript::IsWatingXFX; }, 3000));
    settle(20);
    ASSERT_TRUE(LuaScript::IsWatingXFX) << "12 cells off: not near";
    const int up = rt::getTimer();
    devserver::StageEntry town;
    town.mapId = 101;
    town.x = 40;
    town.y = 40;
    worldService->sendStage(town);
    ASSERT_TRUE(run([&] { return gamemap::getme()->m_nMapID == 101; }, 3000));
    ASSERT_TRUE(run([&] { return !LuaScript::IsWatingXFX; }, 60));
    EXPECT_LT(static_cast<int>(rt::getTimer()) - up, 5000) << "not by the wait";
}

// The travel call the client sent next, read by the server (none when it has not come).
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
        // A destination without a path is dropped by the auto-play once the travel call is out;
        // a reachable one is walked, and nothing is asked of the server.
        std::optional<devserver::TravelRequest> sent;
        ASSERT_TRUE(within([&] {
            return (sent = nextTravel(*scripts)).has_value() || (!c.travel && mp()->m_nDestMap == c.destMap);
        })) << "the command was not handled";
        ASSERT_TRUE(sentArrived());
        if (!sent) sent = nextTravel(*scripts);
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
        if (*c.cell) {
            ASSERT_TRUE(within([&] { return (sent = nextTravel(*scripts)).has_value(); })) << "no travel call";
        } else {
            settle(60);
            ASSERT_TRUE(sentArrived());
            sent = nextTravel(*scripts);
        }
        ASSERT_EQ(sent.has_value(), *c.cell != 0);
        if (!sent) continue;
        EXPECT_EQ(sent->map + "~" + sent->x + "~" + sent->y, c.cell);
        EXPECT_EQ(sent->command, c.command);
        EXPECT_EQ(LuaScript::flynpc, c.command);
    }
}

// The hunting request's answer on the hunting map is the hook form of findnpc: with auto-hunt on,
// it stays on (the hook only starts a hunt that is off).
TEST_F(AutoPlayEndToEnd, TheHookAnswerOnTheHuntingMapKeepsAutoHuntOn) {
    enter("hunt npc=88 hook=0\n");
    devserver::StageEntry hunting;
    hunting.mapId = 1008;
    hunting.x = 20;
    hunting.y = 20;
    worldService->sendStage(hunting);
    ASSERT_TRUE(run([&] { return gamemap::getme()->m_nMapID == 1008 && mp()->m_nMapX == 20; }, 3000));
    settle(20);
    stage->driver().clock().advance(creatures::MainPlayer::kHuntRequestMs);
    ASSERT_NO_FATAL_FAILURE(tapAutoFight());
    ASSERT_TRUE(mp()->m_boAutoHoot());
    ASSERT_TRUE(run([&] { return !served("zhaoguai").empty(); }, 600));
    settle(100);
    ASSERT_TRUE(sentArrived());
    EXPECT_TRUE(mp()->m_boAutoHoot());
    EXPECT_EQ(served("guaji"), std::vector<std::string>{"guaji 1"}) << "never switched off";
    EXPECT_EQ(mp()->m_nFindNpc, 0) << "hunts where it stands, no walk to NPC 88";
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
