// Appearance records applied to a player and to the own character, each followed by updates and
// drawing passes over the states and facings the input picks. The input: a byte of flags (bit 0:
// the compact form, bit 1: the own character, bit 2: more than 1500 outfits seen), a state byte, a
// facing byte, then the record: the full form's bytes (stCretFeature), or the compact form's mask
// (LE32) and its values (NewCreatureFeature).
// Checks: only RangeError 2006 comes out of a compact read; the player is never disposed, its
// body images stay in its container, and its facing is what was set.
//
// Seeds (fuzz/seeds/fuzz_player_feature/) were made with python3 (struct.pack, little-endian):
//   full: bytes([0, 0, 6]) + a full record of a female Taoist (sex 2 at offset 33, job 3 at 34,
//       weapon 20001 at 40, dress 0 at 44) padded to 129 bytes.
//   compact: bytes([3, 2, 5]) + struct.pack("<I", (1 << 9) | (1 << 18) | (1 << 19) | (1 << 20))
//       + struct.pack("<I", 1) + bytes([1, 2]) + struct.pack("<I", 20001).
//   exploit-min: found by fuzzing and minimised, an exploit level of -2^31 in a compact record:
//       bytes.fromhex("070a0000001200000101ff00000080").
#include <stdlib.h>

#include <cstdint>
#include <memory>
#include <string>

#include "CreatureManager.h"
#include "Game.h"
#include "Kelb_Main.h"
#include "MessageFuzz.h"
#include "StructDefines/NewCreatureFeature.h"
#include "StructDefines/stCretFeature.h"
#include "creatures/MainPlayer.h"
#include "creatures/Player.h"
#include "gamemap.h"
#include "rt/ByteArray.h"
#include "rt/Error.h"
#include "rt/FakeClock.h"

namespace {

using fuzzsupport::check;

struct Setup {
    Setup() {
        fuzzsupport::quietSession();
        clock = std::make_shared<rt::FakeClock>(100000);
        rt::Clock::install(clock);
        Game::create();
        map = gamemap::getme();
        const auto& mp = Game::mainPlayer();
        mp->set_szTmpID("1000");
        mp->set_m_nLevel(45);
        mp->m_nMapX = mp->m_nMapY = 20;
        CreatureManager::Add(mp);
        map->AddDrawCreature(mp);
        for (int i = 0; i < 1501; ++i) many.insert(60000 + i);
    }
    std::shared_ptr<rt::FakeClock> clock;
    std::shared_ptr<gamemap> map;
    std::unordered_set<int> many;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup s;
    if (size < 3) return 0;
    const uint8_t flags = data[0];
    Kelb_Main::g_gameProc = Kelb_Main::PROG_GAME;
    if (flags & 4) creatures::Player::mClothesTypes() = s.many;
    else creatures::Player::mClothesTypes().clear();
    std::shared_ptr<creatures::Player> p;
    if (flags & 2) {
        p = Game::mainPlayer();
    } else {
        p = std::make_shared<creatures::Player>();
        p->set_szTmpID("7");
        p->m_nMapX = p->m_nMapY = 21;
        CreatureManager::Add(p);
        s.map->AddDrawCreature(p);
    }
    auto bytes = std::make_shared<rt::ByteArray>(data + 3, size - 3);
    if (flags & 1) {
        auto f = std::make_shared<StructDefines::NewCreatureFeature>();
        try {
            const uint32_t mask = bytes->size() >= 4 ? bytes->readUnsignedInt() : 0;
            StructDefines::NewCreatureFeature::readDataValue(*f, *bytes, 0, mask);
            f->onReadFinish();
            p->newFeatureChanged(f);
        } catch (const rt::Error& e) {
            check(e.errorID() == 2006);
        }
    } else {
        auto f = std::make_shared<StructDefines::stCretFeature>();
        bytes->setLength(std::max<uint32_t>(bytes->size(), 256));
        f->read(bytes);
        p->featureChanged(f);
    }
    check(!p->isDisposed());
    p->m_nState = data[1] % 14;
    p->set_m_nDir(data[2] % 10);
    check(p->m_nDir() == data[2] % 10);
    for (int pass = 0; pass < 3; ++pass) {
        s.clock->advance(80);
        p->m_boNeedToUpdate = true;
        p->m_boNeedToDrawEffect = true;
        p->update(static_cast<uint32_t>(rt::getTimer()));
        p->draw();
    }
    check(!p->isDisposed());
    for (const auto* image : {p->m_DressImage.get(), p->m_WeaponImage.get(), p->m_WingLImage.get()})
        check(image->parent() == p->m_PlayerContainer.get());
    if (!(flags & 2)) p->dispose();
    return 0;
}
