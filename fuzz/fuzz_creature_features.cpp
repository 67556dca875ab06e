// Random feature records applied to a player, a monster and an NPC on the map view, each then
// drawn through its states with the overlays running (damage numbers, a cast effect, a lasting
// effect, the target ring). The input: four bytes of the compact record's mask (little-endian),
// then the bytes both records are read from (the full record from the start, the compact one's
// announced values after the mask).
// Checks: a record that its bytes do not hold throws only the end-of-data or range errors, and
// nothing else comes out of applying and drawing; no creature is disposed by it.
//
// Seeds (fuzz/seeds/fuzz_creature_features/) were made with python3: "zero" is 4 mask bytes of
// 0xFF and 140 zero bytes, "dress" is mask bytes(0x00200000 little-endian) and a 4-byte dress id
// 10 followed by 40 bytes of 0x41; "exploit-min", found by fuzzing and minimised, carries an
// exploit level of -2^31: bytes.fromhex("005300007ffc5e74d7f200000000008061746174").
#include <cstdint>
#include <memory>
#include <string>

#include "CreatureManager.h"
#include "Game.h"
#include "MessageFuzz.h"
#include "StructDefines/NewCreatureFeature.h"
#include "StructDefines/stCretFeature.h"
#include "creatures/MainPlayer.h"
#include "creatures/Monster.h"
#include "creatures/NPC.h"
#include "creatures/Player.h"
#include "gamemap.h"
#include "rt/ByteArray.h"
#include "rt/Error.h"
#include "rt/FakeClock.h"
#include "ui/control.h"

namespace {

using fuzzsupport::check;

void tolerate(const rt::Error& e) { check(e.errorID() == 2030 || e.errorID() == 2006); }

std::shared_ptr<rt::ByteArray> bytesOf(const uint8_t* data, size_t size) {
    auto b = std::make_shared<rt::ByteArray>(std::span<const uint8_t>(data, size));
    b->setEndian(rt::Endian::LITTLE);
    return b;
}

void play(creatures::BaseCreature& c, rt::FakeClock& clock) {
    ui::control::setTarget(std::static_pointer_cast<creatures::BaseCreature>(c.shared_from_this()));
    c.HealthShowChange(-5, "1000", 1);
    c.LoadMagicEffect(1);
    c.LoadLastEffect(4);
    for (int state = 0; state <= 12; ++state) {
        c.SetMotionFrame(state);
        for (int i = 0; i < 3; ++i) {
            clock.advance(60);
            c.update(static_cast<uint32_t>(rt::getTimer()));
            c.m_boNeedToUpdate = true;
            c.draw();
        }
    }
    c.StopAllLastEffect();
    ui::control::setTarget(nullptr);
    check(!c.isDisposed());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto clock = [] {
        fuzzsupport::quietSession();
        auto c = std::make_shared<rt::FakeClock>(100000);
        rt::Clock::install(c);
        Game::create();
        Game::mainPlayer()->set_szTmpID("1000");
        return c;
    }();
    if (size < 4) return 0;
    const uint32_t mask = uint32_t{data[0]} | uint32_t{data[1]} << 8 | uint32_t{data[2]} << 16 | uint32_t{data[3]} << 24;
    const auto map = gamemap::getme();
    std::shared_ptr<creatures::BaseCreature> kinds[] = {std::make_shared<creatures::Player>(),
                                                        std::make_shared<creatures::Monster>(),
                                                        std::make_shared<creatures::NPC>()};
    int id = 7;
    for (const auto& c : kinds) {
        c->set_szTmpID(std::to_string(id++));
        c->m_nMapX = c->m_nMapY = 20;
        map->AddDrawCreature(c);
        auto full = std::make_shared<StructDefines::stCretFeature>();
        try {
            full->read(bytesOf(data + 4, size - 4));
            c->featureChanged(full);
        } catch (const rt::Error& e) {
            tolerate(e);
        }
        auto compact = std::make_shared<StructDefines::NewCreatureFeature>();
        try {
            auto b = bytesOf(data + 4, size - 4);
            StructDefines::NewCreatureFeature::readDataValue(*compact, *b, 0, mask);
            compact->onReadFinish();
            c->newFeatureChanged(compact);
        } catch (const rt::Error& e) {
            tolerate(e);
        }
        play(*c, *clock);
        c->dispose();
    }
    return 0;
}
