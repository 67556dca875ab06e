// Creatures end to end on the fake clock: the client logs in to the test servers and enters the
// sample town; the world service plays a scenario of creatures coming into sight in each form
// (and an obstacle marker) after the stage-ready report, then the test scripts steps, a refused
// step, deaths and a revival, removals and a creation cut short, message by message.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "CreatureManager.h"
#include "Kelb_Main.h"
#include "MsgDefines/AvaterStageReadyEncoder.h"
#include "MsgDefines/AvatarMsgs/AvaterInSightCreationDecoder.h"
#include "MsgDefines/AvatarMsgs/AvaterInSightDecreationDecoder.h"
#include "MsgDefines/AvatarMsgs/AvaterMoveDecoder.h"
#include "MsgProc.h"
#include "assetkit/MapWriter.h"
#include "creatures/Monster.h"
#include "creatures/MainPlayer.h"
#include "creatures/Player.h"
#include "devserver/Creatures.h"
#include "devserver/GameServer.h"
#include "devserver/LoginService.h"
#include "devserver/PlayerValues.h"
#include "devserver/WorldService.h"
#include "mydb_gamecfg.h"
#include "network/TcpSock.h"
#include "rt/DynamicObject.h"
#include "rt/FileUtil.h"
#include "rt/Xml.h"
#include "magicsystem/MagicManager.h"
#include "support/KitAssets.h"
#include "support/creatures/MagicTable.h"
#include "ui/control.h"
#include "support/map/TownSessionFixture.h"

namespace {

using creatures::enumCreature;

// What the world service plays after the stage-ready report: a monster in the full form (an id
// above 2^31, level from the table), a player and a monster in the compact forms, a pet, and an
// obstacle marker on a walkable cell of the town.
const char* kArrivals = R"(
appear full    id=3000000001 x=42 y=40 typeid=1 name=boar hp=80 maxhp=100
appear player  id=5001 x=41 y=41 name=knight level=30 hp=70 maxhp=90
appear monster id=5002 x=43 y=39 typeid=1 name=wolf level=12 status=1
appear pet     id=5003 x=44 y=40 typeid=2 master=[S1]hero name=pup level=3
appear monster id=5004 x=44 y=41 typeid=-1
)";

class CreaturesEndToEnd : public maptest::TownSessionFixture {
protected:
    void SetUp() override {
        town = sampleTown();
        devserver::WorldOptions world;
        world.stagesAfterLogin = {devserver::StageEntry{}};
        world.creatures = devserver::parseCreatureScenario(kArrivals);
        world.afterReady = valuesAfterReady;
        startSession({town}, world);
        Game::create();
        // The monster row of type id 1: level 7, a gathering object ("isboss" 15) and a boss.
        mydb_gamecfg::mydb_monster_map = std::make_shared<starling::utils::HashMap>();
        auto row = std::make_shared<rt::DynamicObject>();
        row->set("monid", 1);
        row->set("name", "野猪_1");
        row->set("level", 7);
        row->set("isboss", 15);
        row->set("noboss", 1);
        mydb_gamecfg::mydb_monster_map->put(1, rt::Value(row));
        // Buff 30 has a row in the HUD's buff list.
        mydb_gamecfg::mydb_drugbuff_map = std::make_shared<starling::utils::HashMap>();
        auto buff = std::make_shared<rt::DynamicObject>();
        buff->set("show", "0");
        buff->set("bufftype", "atk");
        buff->set("showtype", "1");
        mydb_gamecfg::mydb_drugbuff_map->put(rt::Value("30"), rt::Value(buff));
    }

    void enterTown() {
        logIn();
        ASSERT_TRUE(frames([&] { return inGame(); }));
        ASSERT_TRUE(frames([&] { return worldService->waitForStep("creature 5", std::chrono::milliseconds(0)); }));
        ASSERT_TRUE(frames([&] { return CreatureManager::size() == 5; }, 200));
    }
    void play(const char* events) {
        for (const auto& e : devserver::parseCreatureScenario(events)) worldService->send(e.message);
    }
    std::shared_ptr<creatures::BaseCreature> get(const char* id) { return CreatureManager::registered(id); }
    int onRow(const std::shared_ptr<creatures::BaseCreature>& c, int row) {
        auto it = gm->m_YDeepMap.find(row);
        if (it == gm->m_YDeepMap.end()) return 0;
        int n = 0;
        for (int i = 0; i < it->second->numChildren(); ++i) n += it->second->getChildAt(i) == c;
        return n;
    }

    assetkit::MapSource town;
    // The player's values the server sends after the stage-ready answer (set before SetUp).
    std::vector<devserver::Bytes> valuesAfterReady;
};

TEST_F(CreaturesEndToEnd, ArrivalsStepsDeathsAndDepartures) {
    enterTown();

    // The arrivals, each of its class, on its drawing row.
    auto boar = get("3000000001");
    ASSERT_NE(boar, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<creatures::Monster>(boar), nullptr);
    EXPECT_EQ(boar->m_szName(), "boar");
    EXPECT_EQ(boar->m_nLevel(), 0) << "the full form's level stands";
    EXPECT_EQ(boar->m_nHp(), 80);
    EXPECT_EQ(boar->m_nMaxHp(), 100);
    EXPECT_TRUE(boar->isBoss());
    EXPECT_TRUE(boar->isCollection());
    EXPECT_EQ(onRow(boar, 40), 1);
    auto knight = get("5001");
    ASSERT_NE(knight, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<creatures::Player>(knight), nullptr);
    EXPECT_TRUE(knight->isPlayer());
    EXPECT_EQ(knight->m_szName(), "knight");
    EXPECT_EQ(knight->m_nLevel(), 30);
    EXPECT_EQ(knight->m_nMp(), 50);
    EXPECT_EQ(onRow(knight, 41), 1);
    auto wolf = get("5002");
    ASSERT_NE(wolf, nullptr);
    EXPECT_EQ(wolf->m_szName(), "wolf");
    EXPECT_EQ(wolf->m_nLevel(), 12);
    EXPECT_TRUE(wolf->isPosion());
    EXPECT_EQ(wolf->m_nMapX, 43);
    EXPECT_EQ(wolf->m_nMapY, 39);
    EXPECT_EQ(onRow(wolf, 39), 1);
    auto pup = get("5003");
    ASSERT_NE(pup, nullptr);
    EXPECT_TRUE(pup->isPet());
    EXPECT_EQ(pup->extName, "hero");
    EXPECT_EQ(get("5004"), nullptr);
    EXPECT_EQ(gm->getmapcell(44, 41) & 1, 0) << "the marker's cell";
    EXPECT_EQ(gm->getmapcell(43, 41) & 1, 1);

    // A compact monster without its level takes the table's.
    play("appear monster id=5010 x=45 y=40 typeid=1 name=boar2");
    ASSERT_TRUE(frames([&] { return get("5010") != nullptr; }, 100));
    EXPECT_EQ(get("5010")->m_nLevel(), 7);

    // A creation for a known id refreshes it in place.
    play("appear full id=3000000001 x=42 y=40 typeid=1 name=boar hp=60 maxhp=100");
    ASSERT_TRUE(frames([&] { return boar->m_nHp() == 60; }, 100));
    EXPECT_EQ(get("3000000001"), boar);
    EXPECT_EQ(onRow(boar, 40), 1);

    // A step: 600 ms without a motion row, on the new row once there.
    play("step id=5002 x=44 y=40 dir=3");
    ASSERT_TRUE(frames([&] { return wolf->nState() == enumCreature::STATE_WALK; }, 100));
    const int started = wolf->m_nStartMoveTime;
    ASSERT_TRUE(frames([&] { return wolf->m_nMapY == 40; }, 100));
    EXPECT_GE(rt::getTimer() - started, 600);
    EXPECT_LE(rt::getTimer() - started, 640);
    EXPECT_EQ(onRow(wolf, 40), 1);
    EXPECT_EQ(onRow(wolf, 39), 0);

    // A refused step puts the player on the server's cell.
    play("step id=5001 x=45 y=44 error=3");
    ASSERT_TRUE(frames([&] { return knight->m_nMapY == 44; }, 100));
    EXPECT_EQ(knight->m_nMapX, 45);
    EXPECT_EQ(onRow(knight, 44), 1);

    // A death behind a step plays after it; a revival drops a queued death.
    play("step id=5002 x=45 y=40 dir=2\ndie id=5002");
    ASSERT_TRUE(frames([&] { return wolf->nState() == enumCreature::STATE_DIE; }, 100));
    EXPECT_EQ(wolf->m_nMapX, 45) << "the step came first";
    play("step id=5003 x=45 y=41 dir=3\ndie id=5003\nrevive id=5003");
    ASSERT_TRUE(frames([&] { return pup->m_nNewMapX() == 45 && pup->m_MsgList.empty(); }, 200));
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_EQ(pup->nState(), enumCreature::STATE_STAND) << "the revival stood it up at once";

    // A creation cut short builds nothing; the next message applies.
    play("appear player id=5005 x=41 y=39 name=short cut=3\nappear monster id=5006 x=41 y=38 typeid=1 name=next");
    ASSERT_TRUE(frames([&] { return get("5006") != nullptr; }, 100));
    EXPECT_EQ(get("5005"), nullptr);

    // Leaving sight.
    play("leave id=5001");
    ASSERT_TRUE(frames([&] { return knight->isDisposed(); }, 100));
    EXPECT_EQ(get("5001"), nullptr);
    EXPECT_EQ(onRow(knight, 44), 0);

    // Every pooled message went back.
    using network::StructBase;
    using network::StructClass;
    EXPECT_GE(StructBase::poolLength(StructClass::of<MsgDefines::AvatarMsgs::AvaterInSightCreationDecoder>()), 1u);
    EXPECT_GE(StructBase::poolLength(StructClass::of<MsgDefines::AvatarMsgs::AvaterInSightDecreationDecoder>()), 1u);
    EXPECT_GE(StructBase::poolLength(StructClass::of<MsgDefines::AvatarMsgs::AvaterMoveDecoder>()), 1u);
    for (const auto& c : CreatureManager::values()) EXPECT_TRUE(c->m_MsgList.empty()) << c->szTmpID();
}

// The server's treasure box, buffs, next hit and pick-up answers over the wire.
TEST_F(CreaturesEndToEnd, BoxBuffsAndPickUpAnswers) {
    enterTown();
    auto knight = std::dynamic_pointer_cast<creatures::Player>(get("5001"));
    ASSERT_TRUE(knight);
    const auto& mp = Game::mainPlayer();
    play("box id=5001 time=75\n"
         "buff action=1 magic=30 time=60 level=1 value=5\n"
         "buff action=0 magic=30\n"
         "pick code=3 id=9 x=41 y=40");
    ASSERT_TRUE(frames([&] { return mp->m_boAutoPickError; }, 200));
    ASSERT_TRUE(gm->m_tmpItm);
    EXPECT_EQ(gm->m_tmpItm->dwid, "5001");
    EXPECT_TRUE(mp->m_BuffMap->containsKey(rt::Value(30)));
    EXPECT_EQ(mp->m_nNextHitEffectID, 30);
    EXPECT_EQ(ui::control::getme()->m_buffListCells.size(), 1u);
    ASSERT_TRUE(frames([&] { return knight->isShowTreasure; }, 200)) << "the carrier's draw shows the box";

    play("pick code=0 id=9 x=41 y=40\n"
         "buff action=2 magic=30\n"
         "box id=5001 count=0");
    ASSERT_TRUE(frames([&] { return !gm->m_tmpItm && !mp->m_boAutoPickError; }, 200));
    EXPECT_EQ(mp->m_nNextHitEffectID, 1000);
    EXPECT_TRUE(mp->m_BuffMap->isEmpty());
    ASSERT_TRUE(frames([&] { return !knight->isShowTreasure; }, 100));
}

// A player's taps on NPCs, through the stage and the game's touch routing, reach the test server
// as talk requests (0x0428: the NPC's temporary id, its cell), read there with the server's own
// byte readers. The hero has its values from the server, as in the game.
class NpcTapsEndToEnd : public CreaturesEndToEnd {
protected:
    void SetUp() override {
        gameAsRoot = true;
        valuesAfterReady = devserver::demoPlayerValues(1000);
        CreaturesEndToEnd::SetUp();
    }
};

TEST_F(NpcTapsEndToEnd, NpcTapsSendTalkRequests) {
    enterTown();
    // The figures, which take the taps, before the NPCs come into sight.
    testsupport::loadKitAssets(*stage, dir, {"creature_atlas"});
    // The guard stands apart: a tap where a player's figure overlaps it would take the player
    // (the knight on 41, 41), as the routing gives a player the touch first.
    play("appear full id=7001 x=38 y=40 type=2 typeid=5 name=guard\n"
         "appear full id=7002 x=37 y=38 type=2 typeid=159 name=statue");
    ASSERT_TRUE(frames([&] { return get("7001") && get("7002"); }, 200));
    auto guard = get("7001");
    ASSERT_TRUE(guard->isNPC());
    const auto drawn = [](const creatures::BaseCreature& c) { return c.m_DressImage && c.m_DressImage->texture(); };
    ASSERT_TRUE(frames([&] { return drawn(*guard) && drawn(*get("7002")); }, 200)) << "the figures are drawn";
    ASSERT_FALSE(Game::mainPlayer()->isDead());
    auto requests = [&] {
        std::vector<devserver::ReceivedMessage> out;
        for (const auto& m : game.received())
            if (m.id == 0x0428) out.push_back(m);
        return out;
    };
    auto settle = [&] { for (int i = 0; i < 30; ++i) frame(); };
    auto& clock = stage->driver().clock();
    ASSERT_TRUE(tapCreature(*guard));
    clock.advance(500);
    ASSERT_TRUE(tapCreature(*guard));
    ASSERT_TRUE(frames([&] { return requests().size() == 1; }));
    settle();
    ASSERT_EQ(requests().size(), 1u) << "a second tap 500 ms later sends nothing";
    const auto first = requests()[0];
    const auto body = first.body();
    ASSERT_EQ(body.size(), 8u);
    EXPECT_EQ(devserver::readLE32(body, 0), 7001u);
    EXPECT_EQ(body[4] | body[5] << 8, 38);
    EXPECT_EQ(body[6] | body[7] << 8, 40);
    clock.advance(700);
    ASSERT_TRUE(tapCreature(*guard));
    ASSERT_TRUE(frames([&] { return requests().size() == 2; }));
    // Type 159 ignores taps.
    clock.advance(700);
    ASSERT_TRUE(tapCreature(*get("7002")));
    settle();
    EXPECT_EQ(requests().size(), 2u);
}

}  // namespace

namespace {

class GroundMagicEndToEnd : public CreaturesEndToEnd {};

TEST_F(GroundMagicEndToEnd, GroundEffectsAreLaidAndTakenAwayByTheServer) {
    creaturetest::useMagicTable(R"(<magicinfo><magicGround>
        <id_1 frame="4" interval="100"/><id_303 frame="4" interval="100"/>
        <id_7 frame="4" eframe="3" bframe="2" btime="300" interval="100"/></magicGround></magicinfo>)");
    enterTown();
    const auto& magic = magicsystem::MagicManager::getme();
    play(R"(
groundmagic kind=1 tmp=99 x=12 y=34 time=3
groundmagic kind=304 tmp=5 x=40 y=40 time=2
groundmagic kind=7 tmp=6 x=41 y=40 time=9
groundmagic kind=7 tmp=6 x=42 y=40
)");
    ASSERT_TRUE(frames([&] { return magic->m_vGroundMagicList.size() == 4; }, 200));
    const auto list = magic->m_vGroundMagicList;
    EXPECT_EQ(list[0]->nMagicId, 1);
    EXPECT_EQ(list[0]->nID, 12034) << "kind 1 is known by its cell";
    EXPECT_EQ(list[0]->nLastTime, 10000);
    EXPECT_EQ(list[1]->nMagicId, 303);
    EXPECT_EQ(list[1]->nLastTime, 2000);
    EXPECT_EQ(list[2]->nTargetX, 41);
    EXPECT_EQ(list[3]->nTargetX, 42) << "no time: nothing replaced";
    // The first effect of the id plays its end; the second stays.
    play("groundmagicend kind=7 tmp=6 x=0 y=0");
    ASSERT_TRUE(frames([&] { return list[2]->nType != magicsystem::stMagicInfo::TYPE_GROUND_LAST; }, 200));
    EXPECT_EQ(list[2]->nType, magicsystem::stMagicInfo::TYPE_GROUND_OUT) << "straight to its closing frames";
    EXPECT_EQ(list[3]->nType, magicsystem::stMagicInfo::TYPE_GROUND_LAST);
    // An unknown id changes nothing; the cell's id ends the effect of kind 1.
    play("groundmagicend kind=1 tmp=4242 x=0 y=0");
    play("groundmagicend kind=1 tmp=12034 x=12 y=34");
    ASSERT_TRUE(frames([&] { return list[0]->nType == magicsystem::stMagicInfo::TYPE_FINISH; }, 200));
    EXPECT_EQ(list[3]->nType, magicsystem::stMagicInfo::TYPE_GROUND_LAST);
}

}  // namespace
