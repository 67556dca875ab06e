// The auto-play step of the own character on a kit map, on the fake clock: what each step sends
// (read off the requests as they leave), one action per step in the driver's order (queued
// script calls, self-buffs, destinations, the quest leg, the NPC sought, the path), and the
// target checks while walking.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Kelb_Main.h"
#include "StructDefines/stMapItem.h"
#include "MsgDefines/AvaterStageReadyEncoder.h"
#include "gamemap.h"
#include "map/stNpcGen.h"
#include "mydb_gamecfg.h"
#include "questMsg/questpanel.h"
#include "starling/utils/HashMap.h"
#include "support/LogCapture.h"
#include "support/creatures/CreatureFixture.h"
#include "ui/character/characterDialog.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"
#include "ui/skill/StructDef/stSkillLvl.h"

namespace {

using creatures::enumCreature;
using ui::skill::StructDef::stSkillLvl;

// One request as it left: its id and the fields the driver's requests carry.
struct Req {
    int id = 0;
    std::string text;  // 0x091A: the call text
    int magic = 0;     // 0x0232: nMagicId
    int hitMagic = 0;  // 0x0232: nHitMagicId
    int target = 0;    // 0x0232: dwTargetId; 0x0428: dwtmpid
    int x = 0;         // 0x021E: ncurx; 0x0428: xDes
    int y = 0;
    int dir = 0;       // 0x021E
};

class AutoPlay : public creaturetest::CreatureFixture {
protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        MsgDefines::AvaterStageReadyEncoder::boisready = true;
        if (!mydb_gamecfg::mapgate_map) mydb_gamecfg::mapgate_map = std::make_shared<starling::utils::HashMap>();
        auto out = sent_;
        network::Struct::m_cSendFun = [out](network::Struct& m) {
            Req r;
            r.id = m.cmd();
            if (r.id == 0x091A) r.text = m.GetString("str");
            if (r.id == 0x0232) {
                r.magic = m.GetInt("nMagicId");
                r.hitMagic = m.GetInt("nHitMagicId");
                r.target = m.GetInt("dwTargetId");
            }
            if (r.id == 0x021E) {
                r.x = m.GetInt("ncurx");
                r.y = m.GetInt("ncury");
                r.dir = m.GetInt("dir");
            }
            if (r.id == 0x0428) {
                r.target = m.GetInt("dwtmpid");
                r.x = m.GetInt("xDes");
                r.y = m.GetInt("yDes");
            }
            out->push_back(r);
            return false;
        };
    }
    // Standing and unlocked on (x, y), every delay passed, nothing sent yet.
    void standOn(int x, int y, int wait = 2000) {
        standStill(x, y, wait);
        sent_->clear();
    }
    // One driver step from standing where the character is, `wait` ms later; what it sent.
    std::vector<Req> step(int wait = 2000) {
        standOn(mp->m_nMapX, mp->m_nMapY, wait);
        mp->UpdateOperate();
        return *sent_;
    }
    static std::vector<int> ids(const std::vector<Req>& rs) {
        std::vector<int> v;
        for (const Req& r : rs) v.push_back(r.id);
        return v;
    }
    // A skill of the automatic casting list.
    std::shared_ptr<stSkillLvl> autoMagic(int id, bool continuous = true) {
        auto s = std::make_shared<stSkillLvl>();
        s->SetValue("skillid", id);
        s->SetValue("boContinuousCasting", continuous);
        s->getbase();
        mp->m_AutoMagics->put(rt::Value(id), rt::Value(s));
        return s;
    }
    // A script call queued while the character is busy.
    void queueCall(const std::string& args) {
        mp->SetMotionFrame(enumCreature::STATE_WALK);
        ui::lua::LuaScript::sendLuaPack("xfxmove", args);
        mp->SetMotionFrame(enumCreature::STATE_STAND);
    }
    bool hasPath() const { return gm->m_APathList() && !gm->m_APathList()->empty(); }

    std::shared_ptr<std::vector<Req>> sent_ = std::make_shared<std::vector<Req>>();
};

TEST_F(AutoPlay, QueuedCallsGoOutOneAStepBeforeTheBuffsAndTheWalk) {
    standOn(20, 20);
    queueCall("1");
    queueCall("2");
    mp->m_nextAction.push_back(nullptr);
    queueCall("3");
    ASSERT_EQ(mp->m_nextAction.size(), 4u);
    autoMagic(1004);
    ASSERT_TRUE(gm->findAPath(gm->m_nMapID, gm->m_nMapID, 25, 20));

    const std::string tag1 = ui::lua::LuaScript::aaxfx("1"), tag2 = ui::lua::LuaScript::aaxfx("2"),
                      tag3 = ui::lua::LuaScript::aaxfx("3");
    struct Want {
        std::vector<int> ids;
        std::string text;
    };
    const Want want[] = {
        {{0x091A}, "xfxmove(" + tag1 + ",1)"},
        {{0x091A}, "xfxmove(" + tag2 + ",2)"},
        {{}, ""},  // the null one: nothing, and nothing else either
        {{0x091A}, "xfxmove(" + tag3 + ",3)"},
        {{0x0232}, ""},  // then the self-buff
        {{0x021E}, ""},  // then the path
    };
    for (size_t i = 0; i < std::size(want); ++i) {
        SCOPED_TRACE(i);
        const auto got = step();
        EXPECT_EQ(ids(got), want[i].ids);
        if (!want[i].text.empty() && !got.empty()) {
            EXPECT_EQ(got[0].text, want[i].text);
        }
    }
    EXPECT_TRUE(mp->m_nextAction.empty());
}

TEST_F(AutoPlay, ASelfBuffIsRecastOnlyWhileItsBuffIsAbsent) {
    struct Case {
        const char* what;
        int id;
        bool continuous, buffActive, cooling;
        bool cast;
    };
    const Case cases[] = {
        {"1004 without its buff", 1004, true, false, false, true},
        {"1005 without its buff", 1005, true, false, false, true},
        {"2004 without its buff", 2004, true, false, false, true},
        {"1004 with its buff", 1004, true, true, false, false},
        {"1004 cooling down", 1004, true, false, true, false},
        {"1004 not cast continuously", 1004, false, false, false, false},
        {"1001 is no self-buff", 1001, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        mp->m_AutoMagics->clear();
        mp->m_BuffMap->clear();
        standOn(20, 20);
        ASSERT_TRUE(gm->findAPath(gm->m_nMapID, gm->m_nMapID, 25, 20));
        auto s = autoMagic(c.id, c.continuous);
        if (c.buffActive) mp->m_BuffMap->put(rt::Value(c.id), rt::Value(1));
        if (c.cooling) s->SetColdTime(5000);
        const auto got = step();
        if (!c.cast) {
            EXPECT_EQ(ids(got), std::vector<int>{0x021E}) << "the step walks on";
            continue;
        }
        EXPECT_TRUE(s->m_boColdlock) << "locked until the server's cool-down";
        ASSERT_EQ(ids(got), std::vector<int>{0x0232}) << "the step ends with the cast";
        EXPECT_EQ(got[0].magic, c.id);
        EXPECT_EQ(got[0].target, 1000) << "on oneself";
        if (c.id == 2004) {
            EXPECT_EQ(mp->nState(), enumCreature::STATE_MAGIC) << "cast as a spell";
        }
        EXPECT_EQ(ids(step()), std::vector<int>{0x021E}) << "locked: not again before the buff comes";
    }

    // Two due: the first in the list's order goes, the other at the next idle step.
    reset();
    mp->m_AutoMagics->clear();
    standOn(20, 20);
    autoMagic(1005);
    autoMagic(1004);
    auto got = step();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].magic, 1005);
    got = step();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].magic, 1004);
}

TEST_F(AutoPlay, TheSingleCellAndTheFarDestinations) {
    // The single cell: walked to, dropped once reached.
    standOn(20, 20);
    mp->m_DestMovePoint = starling::geom::Point(23, 20);
    auto got = step();
    ASSERT_EQ(ids(got), std::vector<int>{0x021E});
    EXPECT_EQ(got[0].x, 21);
    standOn(23, 20);
    EXPECT_TRUE(step().empty());
    EXPECT_FALSE(mp->m_DestMovePoint);

    // A far destination on a map no gate leads to is dropped in the same step.
    standOn(20, 20);
    mp->m_nDestMap = 9999;
    mp->m_nDestX = 10;
    mp->m_nDestY = 10;
    EXPECT_TRUE(step().empty());
    EXPECT_EQ(mp->m_nDestMap, 0);
    EXPECT_EQ(mp->m_nDestX, 0);
    EXPECT_EQ(mp->m_nDestY, 0);

    // On this map it is walked to, and dropped within 5 cells while the path goes on.
    mp->m_nDestMap = gm->m_nMapID;
    mp->m_nDestX = 27;
    mp->m_nDestY = 20;
    got = step();
    ASSERT_EQ(ids(got), std::vector<int>{0x021E});
    EXPECT_EQ(gm->m_nPathDestX, 27);
    EXPECT_EQ(mp->m_nDestMap, gm->m_nMapID) << "7 cells off";
    while (mp->m_nMapX < 22) {
        mp->m_nMapX = mp->m_nNewMapX();
        mp->m_nMapY = mp->m_nNewMapY();
        step();
    }
    EXPECT_EQ(mp->m_nDestMap, 0);
    EXPECT_EQ(mp->m_nDestX, 0);
    EXPECT_TRUE(hasPath() || mp->m_pNextPt) << "the path is walked to its end";
}

TEST_F(AutoPlay, AWantedGroundItemIsWalkedToOnlyWhileFightingOrHunting) {
    auto item = std::make_shared<StructDefines::stMapItem>();
    item->nTitleX = 25;
    item->nTitleY = 20;
    item->m_nOwnerId = "0_0";
    mp->m_AutoPickMap[0].push_back(item);
    standOn(20, 20);
    step();
    EXPECT_FALSE(gm->m_APathList()) << "neither on";
    mp->set_m_boAutoHoot(true);
    EXPECT_EQ(ids(step()), std::vector<int>{0x021E}) << "the way is found and walked in one step";
    EXPECT_EQ(gm->m_nPathDestX, 25);
}

TEST_F(AutoPlay, TheQuestLegStartsOnTheTravelMapsOnly) {
    auto hud = ui::control::getme();
    // The leg's link goes to the script bridge; the recorder keeps it in its place.
    const std::string kLeg = "<a href='event:findpoint`2501`30`31'>";
    std::vector<std::string> commands;
    questMsg::questpanel::commandRecorder = [&commands](const std::string& c, bool) { commands.push_back(c); };
    ui::control::isluaReady = true;
    struct Case {
        const char* what;
        int map;
        std::string text;
        bool target, path, item;
        bool runs;
    };
    const Case cases[] = {
        {"map 2500", 2500, kLeg, false, false, false, true},
        {"map 2502", 2502, kLeg, false, false, false, true},
        {"map 2499", 2499, kLeg, false, false, false, false},
        {"map 2503", 2503, kLeg, false, false, false, false},
        {"no leg", 2501, "", false, false, false, false},
        {"a target on the HUD", 2501, kLeg, true, false, false, false},
        {"a path to walk", 2501, kLeg, false, true, false, false},
        {"a ground item to pick up", 2501, kLeg, false, false, true, false},
    };
    const auto other = monster(5000, 30, 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        standOn(20, 20);
        gm->ClearMapRoadPoint();
        mp->m_pNextPt.reset();
        if (c.path) {
            ASSERT_TRUE(gm->findAPath(gm->m_nMapID, gm->m_nMapID, 25, 20));
        }
        gm->m_nMapID = c.map;
        hud->m_cQuestPanel->strGotoNext = c.text;
        commands.clear();
        ui::control::setTarget(c.target ? other : nullptr);
        mp->m_AutoPickMap[0].clear();
        if (c.item) mp->m_AutoPickMap[0].push_back(std::make_shared<StructDefines::stMapItem>());
        step();
        EXPECT_EQ(commands, c.runs ? std::vector<std::string>{"findpoint`2501`30`31"} : std::vector<std::string>{});
    }
    questMsg::questpanel::commandRecorder = nullptr;
    ui::control::isluaReady = false;
}

TEST_F(AutoPlay, TheNpcSoughtIsTalkedToOnceWithinThreeCells) {
    standOn(20, 20);
    const auto guard = npc(7000, 88, 23, 22);
    mp->m_nFindNpc = 88;
    ASSERT_TRUE(gm->findAPath(gm->m_nMapID, gm->m_nMapID, 25, 25));
    auto got = step();
    ASSERT_EQ(ids(got), std::vector<int>{0x0428}) << "no step with it";
    EXPECT_EQ(got[0].target, 7000);
    EXPECT_EQ(got[0].x, 23);
    EXPECT_EQ(got[0].y, 22);
    EXPECT_EQ(mp->m_nFindNpc, 0);
    EXPECT_FALSE(gm->m_APathList()) << "the path goes";
    for (const Req& r : step()) EXPECT_NE(r.id, 0x0428) << "once";

    // Four cells away: no talk, the path is walked.
    standOn(19, 20);
    mp->m_nFindNpc = 88;
    ASSERT_TRUE(gm->findAPath(gm->m_nMapID, gm->m_nMapID, 15, 20));
    EXPECT_EQ(ids(step()), std::vector<int>{0x021E});
    EXPECT_EQ(mp->m_nFindNpc, 88);
}

TEST_F(AutoPlay, AnNpcOutOfSightIsSoughtAtItsPlacementOncePerGoal) {
    mydb_gamecfg::mydb_npcgen_tbl_map_byid = std::make_shared<starling::utils::HashMap>();
    auto row = [](int id, int mapId, int x, int y) {
        auto g = std::make_shared<map::stNpcGen>(nullptr);
        g->npcid = id;
        g->mapid = mapId;
        g->mapx = x;
        g->mapy = y;
        mydb_gamecfg::mydb_npcgen_tbl_map_byid->put(rt::Value(id), rt::Value(g));
    };
    row(88, gm->m_nMapID, 30, 20);
    row(89, gm->m_nMapID + 1, 30, 20);
    standOn(20, 20);
    mp->m_boAutoRoad = true;

    mp->m_nFindNpc = 89;  // placed on another map: no search
    step();
    EXPECT_EQ(gm->m_nPathDestX, -1);

    mp->m_nFindNpc = 88;
    step();
    ASSERT_TRUE(hasPath());
    EXPECT_EQ(gm->m_nPathDestX, 30);
    // The same goal is not searched again: a path dropped without its goal stays dropped...
    gm->setAPathList(std::nullopt);
    step();
    EXPECT_FALSE(gm->m_APathList());
    // ...and a new goal is searched.
    row(88, gm->m_nMapID, 30, 25);
    step();
    EXPECT_TRUE(hasPath());
    EXPECT_EQ(gm->m_nPathDestY, 25);

    // Without auto-road nothing is searched.
    gm->ClearMapRoadPoint();
    mp->m_boAutoRoad = false;
    step();
    EXPECT_FALSE(gm->m_APathList());
}

TEST_F(AutoPlay, TheTargetChecksWhileWalking) {
    struct Case {
        const char* what;
        std::function<void(AutoPlay&)> set;
        bool cleared;   // the path is dropped
        bool autoFight;  // auto-fight afterwards
        const char* trace;
        int targetId;  // the target afterwards (0 none)
    };
    // The path leads east from (20, 20); its next point is (21, 20) or (22, 20).
    const Case cases[] = {
        {"the target on the point's cell",
         [](AutoPlay& t) { t.mp->set_m_pHitTarget(t.monster(5001, 22, 20)); }, true, false, "", 5001},
        {"a quest monster of the target's name on the point's cell",
         [](AutoPlay& t) {
             t.mp->m_boAutoQuest = true;
             t.mp->m_sFindMonster->put(rt::Value("wolf"), rt::Value("wolf"));
             t.monster(5001, 22, 20, "wolf");
             t.mp->set_m_pHitTarget(t.monster(5002, 40, 40, "wolf"));
         },
         true, true, "", 5002},
        {"a sought monster in sight",
         [](AutoPlay& t) {
             t.mp->m_sFindMonster->put(rt::Value("wolf"), rt::Value("wolf"));
             t.monster(5001, 24, 23, "wolf");
         },
         true, true, "======1======", 0},
        {"a sought monster in sight on an auto-quest",
         [](AutoPlay& t) {
             t.mp->m_boAutoQuest = true;
             t.mp->m_sFindMonster->put(rt::Value("wolf"), rt::Value("wolf"));
             t.monster(5001, 24, 23, "wolf");
         },
         false, false, "", 0},
        {"auto-fight without a target takes a sought monster",
         [](AutoPlay& t) {
             t.mp->set_m_boAutoAttack(true);
             t.mp->m_sFindMonster->put(rt::Value("wolf"), rt::Value("wolf"));
             t.monster(5001, 24, 23, "wolf");
         },
         true, true, "======2======", 5001},
        {"a sought name stored under another value",
         [](AutoPlay& t) {
             t.mp->set_m_boAutoAttack(true);
             t.mp->m_sFindMonster->put(rt::Value("wolf"), rt::Value(1));
             t.monster(5001, 24, 23, "wolf");
         },
         false, true, "", 0},
        {"auto-fight without a sought name takes the nearest",
         [](AutoPlay& t) {
             t.mp->set_m_boAutoAttack(true);
             t.monster(5001, 24, 24);
         },
         true, true, "", 5001},
        {"the same on an auto-quest keeps the path",
         [](AutoPlay& t) {
             t.mp->m_boAutoQuest = true;
             t.mp->set_m_boAutoAttack(true);
             t.monster(5001, 24, 24);
         },
         false, true, "", 5001},
        {"the same with auto-road on does nothing",
         [](AutoPlay& t) {
             t.mp->m_boAutoRoad = true;
             t.mp->set_m_boAutoAttack(true);
             t.monster(5001, 24, 24);
         },
         false, true, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        mp->m_boAutoQuest = mp->m_boAutoRoad = false;
        mp->set_m_boAutoAttack(false);
        mp->set_m_pHitTarget(nullptr);
        mp->m_szTargetTmpID.clear();  // a remembered target would be taken again on sight
        mp->m_sFindMonster->clear();
        mp->m_pNextPt.reset();
        standOn(20, 20);
        ASSERT_TRUE(gm->findAPath(gm->m_nMapID, gm->m_nMapID, 30, 20));
        c.set(*this);
        testsupport::LogCapture log;
        EXPECT_EQ(ids(step()), std::vector<int>{0x021E}) << "the step is walked";
        EXPECT_EQ(!gm->m_APathList(), c.cleared);
        EXPECT_EQ(mp->m_boAutoAttack(), c.autoFight);
        const auto t = mp->m_pHitTarget();
        EXPECT_EQ(t ? std::stoi(t->szTmpID()) : 0, c.targetId);
        for (const char* tr : {"======1======", "======2======", "======3======"}) {
            const bool has = std::find(log.traces().begin(), log.traces().end(), tr) != log.traces().end();
            EXPECT_EQ(has, std::string(tr) == c.trace) << tr;
        }
    }
}

TEST_F(AutoPlay, OnThePathsLastPointAMonsterBesideTheCharacterBecomesTheTarget) {
    // Auto-fight with a far target: once the last point is taken and the step to (21, 20)
    // predicted, a sought monster right beside that cell (not diagonally) becomes the target;
    // the path goes either way.
    for (const bool beside : {true, false}) {
        SCOPED_TRACE(beside ? "one beside" : "none beside");
        reset();
        mp->m_sFindMonster->put(rt::Value("wolf"), rt::Value("wolf"));
        mp->set_m_boAutoAttack(true);
        mp->set_m_pHitTarget(monster(5001, 40, 40, "wolf"));
        monster(5002, 22, 21, "wolf");
        if (beside) monster(5003, 21, 21, "wolf");
        standOn(20, 20);
        ASSERT_TRUE(gm->findAPath(gm->m_nMapID, gm->m_nMapID, 21, 20));
        testsupport::LogCapture log;
        EXPECT_EQ(ids(step()), std::vector<int>{0x021E});
        EXPECT_FALSE(gm->m_APathList());
        EXPECT_NE(std::find(log.traces().begin(), log.traces().end(), "======3======"), log.traces().end());
        ASSERT_TRUE(mp->m_pHitTarget());
        EXPECT_EQ(mp->m_pHitTarget()->szTmpID(), beside ? "5003" : "5001");
    }
}

// ---- the target, the gathering and the skill choice ----

// What one step started: nothing, a hit (its hit skill), a spell (its skill and target) or a step
// (its direction).
struct Act {
    enum Kind { None, Hit, Spell, Step } kind = None;
    int a = 0;  // the hit skill, the spell, the direction
    int target = 0;
};

class AutoSkill : public AutoPlay {
public:
    void SetUp() override {
        AutoPlay::SetUp();
        ui::control::getme();
    }
    Act act(const std::vector<Req>& got) {
        if (got.empty()) return {};
        EXPECT_EQ(got.size(), 1u) << "one action per step";
        const Req& r = got[0];
        if (r.id == 0x021E) return {Act::Step, r.dir};
        if (r.id == 0x0232 && r.magic == 1000) return {Act::Hit, r.hitMagic, r.target};
        if (r.id == 0x0232) return {Act::Spell, r.magic, r.target};
        ADD_FAILURE() << "request " << r.id;
        return {};
    }
    void learn(int id, bool cooling = false) {
        auto s = std::make_shared<stSkillLvl>();
        s->SetValue("skillid", id);
        s->getbase();
        if (cooling) s->SetColdTime(60000);
        ui::character::characterDialog::m_cMagicArr->put(rt::Value(id), rt::Value(s));
    }
    static void setting(const char* name, bool on) {
        ui::setting::MsgDef::stUserSettingsEndecoder::settinginfo()->SetValue(name, on);
    }
    // The character of the job with the target, ready to fight it.
    void fight(int job, int skill, const std::shared_ptr<creatures::BaseCreature>& t) {
        mp->m_nJob = job;
        ui::control::setNowSkillID(skill);
        mp->set_m_pHitTarget(t);
        mp->m_boAutoBattle = true;
        if (hudTarget) ui::control::setTarget(hudTarget);
    }
    // The HUD's own target when it differs from the character's.
    std::shared_ptr<creatures::BaseCreature> hudTarget;
};

TEST_F(AutoSkill, EachJobPicksItsActionForTheTarget) {
    using Setup = std::function<std::shared_ptr<creatures::BaseCreature>(AutoSkill&)>;
    struct Case {
        const char* what;
        int job, skill;
        Setup setup;  // places the target (and what else the case needs)
        Act want;
    };
    auto at = [](int x, int y) { return [x, y](AutoSkill& t) { return t.monster(5001, x, y); }; };
    auto withBuff = [](int buff, int x, int y) {
        return [=](AutoSkill& t) {
            t.mp->m_BuffMap->put(rt::Value(buff), rt::Value(1));
            return t.monster(5001, x, y);
        };
    };
    auto learned = [](std::vector<std::pair<int, bool>> skills, Setup then) {
        return [=](AutoSkill& t) {
            for (const auto& [id, cooling] : skills) t.learn(id, cooling);
            return then(t);
        };
    };
    auto thunder = [](Setup then) {
        return [=](AutoSkill& t) {
            setting("boAttID2005", true);
            return then(t);
        };
    };
    auto summoner = [](int level, bool pet, Setup then) {
        return [=](AutoSkill& t) {
            setting("boAttID3005", true);
            t.mp->set_m_nLevel(level);
            t.mp->m_myPetLife = pet;
            return then(t);
        };
    };
    auto poisoner = [](bool poisoned, bool partnerCooling, Setup then) {
        return [=](AutoSkill& t) {
            setting("boAttID3001", true);
            t.learn(3001);
            t.learn(3002, partnerCooling);
            auto m = then(t);
            m->m_boPosion = poisoned;
            return m;
        };
    };
    auto ownSummon = [](int hp) {
        return [=](AutoSkill& t) {
            auto m = t.monster(5001, 22, 20);
            m->m_nMasterTmpID = "1000";
            m->set_m_nMaxHp(100);
            m->set_m_nHp(hp);
            return m;
        };
    };
    const Act step2{Act::Step, 2}, step3{Act::Step, 3}, none{};
    const Case cases[] = {
        // Warriors: the hit beside, a step aside off the own cell, the line skills' reach.
        {"warrior beside", 1, 1000, at(21, 20), {Act::Hit, 0, 5001}},
        {"warrior with a spell selected still hits", 1, 2001, at(21, 21), {Act::Hit, 0, 5001}},
        {"warrior on the target's cell steps off to the lower left", 1, 1000, at(20, 20), {Act::Step, 5}},
        {"warrior away walks", 1, 1000, at(25, 20), step2},
        {"1005: three cells in the row", 1, 1000, withBuff(1005, 23, 20), {Act::Hit, 1005, 5001}},
        {"1005: three cells diagonally walks", 1, 1000, withBuff(1005, 23, 23), step3},
        {"1005: four cells diagonally", 1, 1000, withBuff(1005, 24, 24), {Act::Hit, 1005, 5001}},
        {"1001: two cells in line", 1, 1000, withBuff(1001, 22, 20), {Act::Hit, 1001, 5001}},
        {"1001: two cells diagonally", 1, 1000, withBuff(1001, 22, 22), {Act::Hit, 1001, 5001}},
        {"1001: off the line walks", 1, 1000, withBuff(1001, 23, 21), step2},
        {"an NPC is no fight", 1, 1000, [](AutoSkill& t) { return t.npc(7000, 88, 21, 20); }, none},
        {"a player in peace mode is never attacked", 1, 1000,
         [](AutoSkill& t) {
             t.mp->m_nPKModel = enumCreature::PKMODEL_PEACEMODE;
             return t.player(6000, 21, 20);
         },
         none},
        // Wizards: the selected skill within 6, the area spell with two monsters beside.
        {"wizard casts the selected skill", 2, 2001, learned({{2001, false}}, at(24, 20)), {Act::Spell, 2001, 5001}},
        {"wizard out of reach walks", 2, 2001, learned({{2001, false}}, at(27, 20)), step2},
        // A skill not learned reads as the plain hit: the wizard walks up to the target.
        {"wizard without the skill goes for a plain hit", 2, 2001, at(24, 20), step2},
        {"wizard with the skill cooling does nothing", 2, 2001, learned({{2001, true}}, at(24, 20)), none},
        {"two beside, 2007 cooling: nothing at all", 2, 2001,
         thunder(learned({{2001, false}, {2007, true}},
                         [](AutoSkill& t) {
                             t.monster(5002, 19, 20);
                             return t.monster(5001, 21, 20);
                         })),
         none},
        {"two beside, 2007 ready", 2, 2001,
         thunder(learned({{2001, false}, {2007, false}},
                         [](AutoSkill& t) {
                             t.monster(5002, 19, 20);
                             return t.monster(5001, 21, 20);
                         })),
         {Act::Spell, 2007, 5001}},
        {"one beside: the selected skill", 2, 2001, thunder(learned({{2001, false}, {2007, false}}, at(21, 20))),
         {Act::Spell, 2001, 5001}},
        {"2007 selected goes to the HUD's target", 2, 2007,
         learned({{2007, false}},
                 [](AutoSkill& t) {
                     t.hudTarget = t.monster(5002, 22, 21);
                     return t.monster(5001, 25, 25);
                 }),
         {Act::Spell, 2007, 5002}},
        // Taoists: the summon from level 64, the poison on a target not poisoned yet.
        {"taoist at 63 does not summon", 3, 3003, summoner(63, false, learned({{3003, false}}, at(22, 20))),
         {Act::Spell, 3003, 5001}},
        {"taoist at 64 summons first", 3, 3003, summoner(64, false, learned({{3003, false}}, at(22, 20))),
         {Act::Spell, 3005, 0}},
        {"taoist with a summon alive", 3, 3003, summoner(64, true, learned({{3003, false}}, at(22, 20))),
         {Act::Spell, 3003, 5001}},
        {"taoist poisons", 3, 3003, poisoner(false, false, learned({{3003, false}}, at(22, 20))),
         {Act::Spell, 3001, 5001}},
        {"a poisoned target gets the selected skill", 3, 3003, poisoner(true, false, learned({{3003, false}}, at(22, 20))),
         {Act::Spell, 3003, 5001}},
        {"3002 cooling: the selected skill", 3, 3003, poisoner(false, true, learned({{3003, false}}, at(22, 20))),
         {Act::Spell, 3003, 5001}},
        {"taoist poison out of reach walks", 3, 3003, poisoner(false, false, at(27, 20)), step2},
        // The own summon: healed by a taoist with 3004 selected, by nobody else.
        {"the own summon hurt is healed", 3, 3004, learned({{3004, false}}, ownSummon(50)), {Act::Spell, 3004, 5001}},
        {"a wizard does not heal it", 2, 3004, learned({{3004, false}}, ownSummon(50)), none},
        {"the own summon unhurt", 3, 3004, ownSummon(100), none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        ui::character::characterDialog::m_cMagicArr->clear();
        mp->m_BuffMap->clear();
        ui::control::setTarget(nullptr);
        hudTarget = nullptr;
        mp->m_szTargetTmpID.clear();
        for (const char* s : {"boAttID2005", "boAttID3005", "boAttID3001"}) setting(s, false);
        mp->m_myPetLife = false;
        mp->set_m_nLevel(30);
        mp->m_nPKModel = enumCreature::PKMODEL_ALLTHEMODE;
        standOn(20, 20);
        fight(c.job, c.skill, c.setup(*this));
        const Act got = act(step());
        EXPECT_EQ(got.kind, c.want.kind);
        EXPECT_EQ(got.a, c.want.a);
        if (c.want.kind == Act::Hit || c.want.kind == Act::Spell) {
            EXPECT_EQ(got.target, c.want.target);
        }
    }
}

TEST_F(AutoSkill, AGatheringPointIsWalkedToThenGatheredOncePer5000Ms) {
    gm->m_nMapID = 1202;  // the travel gathering quest's map
    auto point = monster(5001, 24, 20, "ore");
    point->_iscollection = true;
    point->set_m_nMapId(gm->m_nMapID);
    standOn(20, 20);
    mp->set_m_pHitTarget(point);

    // Away from it: one path search to its cell, nothing sent.
    EXPECT_TRUE(step().empty());
    ASSERT_TRUE(hasPath());
    EXPECT_EQ(gm->m_nPathDestX, 24);
    gm->setAPathList(std::nullopt);  // the same goal is not searched again
    EXPECT_TRUE(step().empty());
    EXPECT_FALSE(gm->m_APathList());

    // On its cell: the request with its id, the gathering window, once.
    auto calls = [](const std::vector<Req>& got) {
        int n = 0;
        for (const Req& r : got) n += r.id == 0x091A && r.text == "youliquest_caijikaishi(5001)";
        return n;
    };
    standOn(24, 20);
    EXPECT_EQ(calls(step()), 1);
    EXPECT_TRUE(mp->m_boIsColl());
    EXPECT_EQ(mp->_collTime, now());
    EXPECT_TRUE(step().empty()) << "while gathering";
    // The window closed early: within 5000 ms the flag goes back on without a request...
    mp->set_m_boIsColl(false);
    EXPECT_TRUE(step().empty());
    EXPECT_TRUE(mp->m_boIsColl());
    // ...and 5000 ms after the start it asks again.
    const int started = mp->_collTime;
    ASSERT_EQ(now() - started, 4000);
    mp->set_m_boIsColl(false);
    EXPECT_EQ(calls(step(999)), 0) << "4999 ms";
    mp->set_m_boIsColl(false);
    EXPECT_EQ(calls(step(1)), 1) << "5000 ms";

    // Without the quest (another map) the point is no gathering target: nothing is asked.
    gm->m_nMapID = 105;
    mp->set_m_boIsColl(false);
    advance(6000);
    EXPECT_EQ(calls(step()), 0);
}

TEST_F(AutoSkill, TheTargetComesFromTheSearchesAndTheHuntAsksForAGround) {
    auto hud = ui::control::getme();
    auto guaji = [](const std::vector<Req>& got) {
        int n = 0;
        for (const Req& r : got) n += r.id == 0x091A && r.text == "GuaJi_ZhaoGuai()";
        return n;
    };
    standOn(20, 20);
    // Auto-fight seeking a name: the nearest monster of that name within 64.
    mp->m_sFindMonster->put(rt::Value("wolf"), rt::Value("wolf"));
    mp->set_m_boAutoAttack(true);
    monster(5001, 23, 20, "deer");
    monster(5002, 25, 20, "wolf");
    step();
    ASSERT_TRUE(mp->m_pHitTarget());
    EXPECT_EQ(mp->m_pHitTarget()->szTmpID(), "5002");

    // Auto-hunt on the HUD's auto-road: the nearest monster; none in sight asks for a ground,
    // at most once per 5000 ms.
    reset();
    mp->m_sFindMonster->clear();
    mp->set_m_pHitTarget(nullptr);
    mp->set_m_boAutoHoot(true);
    hud->StartautoRoad(0, "", 0);
    standOn(20, 20);
    auto near = monster(5003, 24, 24);
    step();
    EXPECT_EQ(mp->m_pHitTarget(), near);
    reset();
    mp->set_m_pHitTarget(nullptr);
    standOn(20, 20);
    EXPECT_EQ(guaji(step()), 1);
    EXPECT_EQ(guaji(step()), 0) << "within 5000 ms";
    advance(5000);
    EXPECT_EQ(guaji(step()), 1);

    // Auto-hunt without the auto-road: the next target from the search within 1000.
    hud->StopautoRoad();
    auto far = monster(5004, 40, 40);
    step();
    EXPECT_EQ(mp->m_pHitTarget(), far);
}

TEST_F(AutoPlay, DroppingTheRouteStopsTheWalkUnlessTheCharacterFightsByItself) {
    auto hud = ui::control::getme();
    struct Case {
        const char* name;
        bool attack;
        bool hunt;
        bool walking;  // the HUD shows the walk, else the fight indicator
        const char* after;
    };
    const auto shown = [&] { return hud->getAutoRoad() ? "walk" : hud->getAutoAtt() ? "fight" : "none"; };
    for (const Case& c : {Case{"walking alone", false, false, true, "none"},
                          Case{"walking while fighting", true, false, true, "fight"},
                          Case{"walking while hunting", false, true, true, "fight"},
                          Case{"fighting, no walk", true, false, false, "fight"}}) {
        SCOPED_TRACE(c.name);
        mp->set_m_boAutoAttack(false);
        mp->set_m_boAutoHoot(false);
        hud->StopautoRoad();
        hud->StartautoRoad(c.walking ? 0 : 1, "", 0);
        mp->set_m_boAutoAttack(c.attack);
        mp->set_m_boAutoHoot(c.hunt);
        gm->ClearMapRoadPoint();
        EXPECT_STREQ(shown(), c.after);
    }
    mp->set_m_boAutoAttack(false);
    mp->set_m_boAutoHoot(false);
    hud->StopautoRoad();
}

TEST_F(AutoSkill, TheAutoFightIndicatorStartsWhileHunting) {
    auto hud = ui::control::getme();
    standOn(20, 20);
    mp->set_m_boAutoAttack(true);
    hud->StopautoRoad();
    step();
    EXPECT_FALSE(hud->getAutoAtt()) << "auto-fight alone";
    mp->set_m_boAutoHoot(true);
    hud->StopautoRoad();
    step();
    EXPECT_TRUE(hud->getAutoAtt());
}

}  // namespace
