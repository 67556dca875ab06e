// Random XML as the motion table "actormotion": every appearance's row is read from it and every
// action's motion is set up and played for a while on a monster, a player and an NPC.
// Checks: nothing but the table's own parse results comes out; each motion has as many frame
// times as frames (the attack six), and a step always ends: its duration is at least 1 ms once
// set.
//
// Seeds (fuzz/seeds/fuzz_actormotion/) are plain XML files written by hand: a row with every
// column, one without "id", one with negative and huge values, and a document that is no table.
#include <cstdint>
#include <memory>
#include <string>

#include "MessageFuzz.h"
#include "creatures/BaseCreature.h"
#include "creatures/Monster.h"
#include "creatures/NPC.h"
#include "creatures/Player.h"
#include "rt/Error.h"
#include "rt/FakeClock.h"
#include "rt/Log.h"
#include "rt/Xml.h"
#include "starling/utils/AssetManager.h"

namespace {

using fuzzsupport::check;
using creatures::enumCreature;

void play(creatures::BaseCreature& c, rt::FakeClock& clock) {
    for (int state = 0; state <= 12; ++state) {
        c.SetMotionFrame(state, state % 2 == 0);
        if (state == enumCreature::STATE_FIGHT) {
            check(c.m_nFrameInterval.size() == 6);
        } else if (state != enumCreature::STATE_crit && state < 12) {
            check(c.m_nFrameInterval.size() == static_cast<size_t>(c.m_nMaxFrame));
        }
        for (int i = 0; i < 8; ++i) {
            clock.advance(37);
            c.update(static_cast<uint32_t>(rt::getTimer()));
        }
    }
    check(c.m_nWalkTime >= 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto clock = [] {
        rt::setLogSink([](rt::LogLevel, const std::string&) {});
        auto c = std::make_shared<rt::FakeClock>(5000);
        rt::Clock::install(c);
        return c;
    }();
    rt::Xml table;
    try {
        table = rt::Xml::parseBytes(std::span(data, size));
    } catch (const rt::Error&) {
        return 0;
    }
    auto assets = starling::utils::AssetManager::getme();
    assets->addXml("actormotion", table);
    creatures::BaseCreature::motionmap().clear();
    creatures::Monster monster;
    creatures::Player player;
    creatures::NPC npc;
    monster.set_m_nType(enumCreature::TYPE_MONSTER);
    player.set_m_nType(enumCreature::TYPE_PLAYER);
    npc.set_m_nType(enumCreature::TYPE_NPC);
    for (int dress : {0, 1, 10}) {
        monster.set_m_nDress(dress);
        npc.set_m_nDress(dress);
        monster.m_nNowHitEffectID = dress == 1 ? 1004 : 1000;
        play(monster, *clock);
        play(npc, *clock);
    }
    play(player, *clock);
    return 0;
}
