// Creatures on a kit map on the headless stage, on the fake clock: the main player "hero" (id
// 1000) stands on cell (20, 20) of a walkable 60 × 60 map, the game is in PROG_GAME, and the
// creature family's messages are written by the test server's own writers and handed to the
// avatar handler.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CreatureManager.h"
#include "Game.h"
#include "Kelb_Main.h"
#include "MsgDefines/AvatarMsgs/AvatorMagicDecoder.h"
#include "MsgProc_Cret.h"
#include "creatures/MainPlayer.h"
#include "devserver/Creatures.h"
#include "network/Struct.h"
#include "rt/ByteArray.h"
#include "support/map/MapViewFixture.h"

namespace creaturetest {

using creatures::BaseCreature;
using creatures::enumCreature;

class CreatureFixture : public maptest::MapViewFixture {
public:
    // The members are public for the case tables, whose lambdas take the fixture.
    using MapViewFixture::gm;
    using testsupport::AssetFixture::assets;
    using testsupport::AssetFixture::stage;

    void SetUp() override {
        MapViewFixture::SetUp();
        enter(maptest::kitMap(5, 60, 60), 20, 20);
        Game::create();
        mp = Game::mainPlayer();
        mp->set_szTmpID("1000");
        mp->set_m_szName("hero");
        mp->set_m_nNewMapX(20);
        mp->set_m_nNewMapY(20);
        CreatureManager::Add(mp);
        gm->AddDrawCreature(mp);
        Kelb_Main::g_gameProc = Kelb_Main::PROG_GAME;
        advance(1000);
    }
    // Between the cases of a table: no creature but the main player, back on (20, 20).
    void reset() {
        stage->starling().nThisFrameTimeBeginAt = rt::getTimer();
        CreatureManager::ProcessMsg();
        CreatureManager::Clear();
        mp->m_MsgList.clear();
        mp->m_nMapX = mp->m_nMapY = 20;
        mp->set_m_nNewMapX(20);
        mp->set_m_nNewMapY(20);
        mp->SetMotionFrame(enumCreature::STATE_STAND);
        CreatureManager::Add(mp);
        advance(1000);
    }
    void TearDown() override {
        network::Struct::m_cSendFun = nullptr;
        CreatureManager::onCreated = nullptr;
        MapViewFixture::TearDown();
    }

    rt::FakeClock& clock() { return stage->driver().clock(); }
    int now() const { return rt::getTimer(); }
    void advance(int ms) { stage->driver().clock().advance(ms); }

    // Hands a message of the test server to the avatar handler.
    static int send(const devserver::Bytes& message) {
        return MsgProc_Cret::ProcessMsg(devserver::messageId(message), std::make_shared<rt::ByteArray>(message));
    }
    // A monster (or another kind) brought into sight and built at once.
    std::shared_ptr<BaseCreature> appear(devserver::CreatureAppear a) {
        send(devserver::makeAppear(a));
        return CreatureManager::Get(BaseCreature::tmpIdText(a.id));
    }
    std::shared_ptr<BaseCreature> monster(uint32_t id, uint16_t x, uint16_t y, std::string name = "") {
        devserver::CreatureAppear a;
        a.id = id;
        a.x = x;
        a.y = y;
        a.name = name.empty() ? "m" + std::to_string(id) : name;
        a.typeId = 1;
        return appear(a);
    }
    std::shared_ptr<BaseCreature> player(uint32_t id, uint16_t x, uint16_t y) {
        devserver::CreatureAppear a;
        a.form = devserver::CreatureAppear::Form::Player;
        a.type = 1;
        a.id = id;
        a.x = x;
        a.y = y;
        a.name = "p" + std::to_string(id);
        return appear(a);
    }
    std::shared_ptr<BaseCreature> npc(uint32_t id, int32_t typeId, uint16_t x, uint16_t y) {
        devserver::CreatureAppear a;
        a.form = devserver::CreatureAppear::Form::Full;
        a.type = 2;
        a.id = id;
        a.typeId = typeId;
        a.x = x;
        a.y = y;
        a.name = "npc" + std::to_string(id);
        return appear(a);
    }
    // The main player standing and unlocked on (x, y), `wait` ms later (by default its step time
    // has passed).
    void standStill(int x, int y, int wait = 2000) {
        mp->m_nMapX = x;
        mp->m_nMapY = y;
        mp->set_m_nNewMapX(x);
        mp->set_m_nNewMapY(y);
        mp->m_boLock = false;
        mp->SetMotionFrame(enumCreature::STATE_STAND);
        advance(wait);
    }
    // Updates the creature at the current time (and the map view's drawing pass does not run).
    static void update(BaseCreature& c) { c.update(static_cast<uint32_t>(rt::getTimer())); }
    // Runs updates every `step` ms for `ms` ms.
    void run(BaseCreature& c, int ms, int step = 10) {
        for (int t = 0; t < ms; t += step) {
            advance(step);
            update(c);
        }
    }
    // Every request the client sends, kept (and not sent).
    struct Sent {
        int id = 0;
        int32_t target = 0;
        int32_t magic = 0;
        int32_t hitMagic = 0;
        int32_t x = 0;
        int32_t y = 0;
    };
    void captureSends() {
        sent_ = std::make_shared<std::vector<Sent>>();
        auto out = sent_;
        network::Struct::m_cSendFun = [out](network::Struct& m) {
            Sent s{m.cmd()};
            if (s.id == 0x0232) {
                s.target = m.GetInt("dwTargetId");
                s.magic = m.GetInt("nMagicId");
                s.hitMagic = m.GetInt("nHitMagicId");
                s.x = m.GetInt("nX");
                s.y = m.GetInt("nY");
            }
            out->push_back(s);
            return false;
        };
    }
    const std::vector<Sent>& sent() const { return *sent_; }

    std::shared_ptr<creatures::MainPlayer> mp;

private:
    std::shared_ptr<std::vector<Sent>> sent_ = std::make_shared<std::vector<Sent>>();
};

}  // namespace creaturetest
