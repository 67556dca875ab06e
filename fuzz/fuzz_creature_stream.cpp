// A stream of creature-family messages through the avatar handler in the game state, with
// creatures registered and the frames of update and drawing in between. The input is a series of
// records: a byte choosing the message id among the family's rows, a byte of milliseconds the
// fake clock moves before the message, a length byte, then that many body bytes (fewer at the
// end of the input). After each message the pending creations are built, every creature is
// updated and drawn, and so are the spell effects (spells, ground effects laid and taken away).
// Checks: only RangeError comes out of a message (a tail or count beyond its bytes); the registry
// stays consistent (every registered creature undisposed and found by its id, the main player
// never disposed).
//
// Seeds (fuzz/seeds/fuzz_creature_stream/) were made with python3 (struct.pack, little-endian);
// each record is bytes([row, ms, len(body)]) + body, with the row numbers of the family's table
// (network::MessageTables::cret(), counted from 0: 0x0202 is row 1, 0x021F row 8, 0x0203 row 2):
//   appear-step-leave: a 0x0202 of id 7 at (21, 20) (struct.pack("<iHHH", 0, 21, 20, 0) +
//       struct.pack("<i", 7) + bytes(96) + bytes([0]) + bytes(28) + bytes([4]) + bytes(113) +
//       bytes([1]), cut to 255 bytes), a 0x021F step of 7 to (22, 20) and a 0x0203 of 7.
//   player-values: with ab(*v) = struct.pack("<31i", *v, 0, ...) + bytes(48), the own base
//       values (row 23, 0x0240: struct.pack("<iqqiiiIIIIII", 30, 3400, 12000, 120, 60, 15800, 0,
//       2600, 100, 30, 77, 0) + struct.pack("<qhhb", 0, 0, 0, 2) + bytes(13) + bytes(24) +
//       struct.pack("<iiII", 500, 120, 0, 20)), the own abilities (row 18, 0x023B: id 1000,
//       ab(150, 80, 26) + ab(7), cut to 255 bytes), HP changes in a fight for 1000 and for 7 with
//       MP 1 and a change of -2^31 (row 13: struct.pack("<iiiiibii", ...)), gold (row 14), bound
//       gold 2^32 - 1 at its limit (row 55), coins (28, 29), inner power of 8 with a maximum of
//       -2^31 and of the monster 7 (row 33), 0x0247 of 9 (row 25), MP after a spell (row 47),
//       another's attributes (row 54), experience 5e9 + 600 (row 15: "<qq") and inner-power
//       experience (row 34).
//   session-branches: a level-up of the main player to 73 (row 16, struct.pack("<IqqIB", 1000, 5,
//       500, 73, 1)), a tip (row 32, struct.pack("<I", 8) + b"`6`hello"), a hero pet alive (row 53,
//       struct.pack("<BI", 1, 60013)), a magic action of 7 (row 12, struct.pack("<iHHHBBBiBB", 7,
//       20, 20, 0, 0, 0, 2, 1203, 1, 0)), a ban (row 4, struct.pack("<I", 1700000000)), a server
//       change cut short (row 6, bytes([127, 0, 0, 1]) + struct.pack("<HIIBBI", 8001, 0, 2, 1, 1,
//       9)) and a forced logout (row 27, no body, skipped); each record's ms byte is 10.
//   ground-magic: 0x029E (row 43, struct.pack("<iiHHi", kind, tmp, x, y, seconds)) of kind 1 at
//       (12, 34) for 3 s, of kind 304 with id 5 for 2 s and again for 0 s, then 0x029F (row 44,
//       struct.pack("<iiHH", kind, tmp, x, y)) of 12034 and of 5.
//   own-step-answers: 0x021F answers to the main player (id 1000): an accepted step to (21, 21)
//       (struct.pack("<iHHHiBBBBB", 0, 21, 21, 0, 1000, 3, 0, 0, 1, 0)), 96 ms later (ms byte 12) a
//       refusal that puts it back on (20, 20) (the same with (20, 20) and error 1), then 800 ms
//       later (ms byte 100) an accepted run (move type 3) to (21, 21).
//   spell-far-cell: a spell of the monster 7 (row 36, 0x0296: struct.pack("<iiBiiii", 7, 0, 0,
//       2**31 - 1, 5, 10, 0)) aimed at a cell past the map pixels' int range, then three empty
//       spell records 800 ms apart (bytes([36, 100, 0])) while it plays.
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CreatureManager.h"
#include "Game.h"
#include "Kelb_Main.h"
#include "MessageFuzz.h"
#include "MsgDefines/AvaterStageReadyEncoder.h"
#include "MsgProc_Cret.h"
#include "creatures/MainPlayer.h"
#include "creatures/Monster.h"
#include "creatures/Player.h"
#include "gamemap.h"
#include "magicsystem/MagicManager.h"
#include "map/stARoadPoint.h"
#include "network/MessageTables.h"
#include "network/TcpSock.h"
#include "rt/Error.h"
#include "rt/FakeClock.h"
#include "rt/FileRoots.h"
#include "rt/Log.h"

namespace {

using fuzzsupport::check;

struct Setup {
    Setup() {
        fuzzsupport::quietSession();
        clock = std::make_shared<rt::FakeClock>(100000);
        rt::Clock::install(clock);
        Game::create();
        MsgDefines::AvaterStageReadyEncoder::boisready = true;
        network::Struct::m_cSendFun = [](network::Struct&) { return false; };
        map = gamemap::getme();
        for (const auto& r : network::MessageTables::cret().rows()) ids.push_back(r.id);
    }
    // The main player and a few creatures of each class, as a fresh map has them.
    void populate() {
        CreatureManager::Clear();
        magicsystem::MagicManager::getme()->Clear();
        const auto& mp = Game::mainPlayer();
        mp->set_szTmpID("1000");
        mp->set_m_szName("hero");
        mp->m_nMapX = mp->m_nMapY = 20;
        mp->set_m_nNewMapX(20);
        mp->set_m_nNewMapY(20);
        mp->m_MsgList.clear();
        mp->m_boLock = false;
        mp->SetMotionFrame(0);
        map::ARoad::Path path;
        for (int k = 0; k <= 10; ++k) path.push_back(std::make_shared<map::stARoadPoint>(20 + k, 20 + k / 2));
        map->setAPathList(std::move(path));
        mp->m_pNextPt.reset();
        CreatureManager::Add(mp);
        map->AddDrawCreature(mp);
        for (uint32_t id = 7; id < 10; ++id) {
            std::shared_ptr<creatures::BaseCreature> c;
            if (id == 8) c = std::make_shared<creatures::Player>();
            else c = std::make_shared<creatures::Monster>();
            c->set_m_nType(id == 8 ? 1 : 3);
            c->set_szTmpID(std::to_string(id));
            c->m_nMapX = static_cast<int>(18 + id);
            c->m_nMapY = 20;
            c->set_m_nNewMapX(c->m_nMapX);
            c->set_m_nNewMapY(20);
            CreatureManager::Add(c);
            map->AddDrawCreature(c);
        }
    }
    std::shared_ptr<rt::FakeClock> clock;
    std::shared_ptr<gamemap> map;
    std::vector<int> ids;
};

void frame(Setup& s) {
    CreatureManager::ProcessMsg();
    const auto& mp = Game::mainPlayer();
    const auto t = static_cast<uint32_t>(rt::getTimer());
    mp->update(t);
    mp->UpdateOperate();
    for (const auto& c : CreatureManager::values()) c->update(t);
    for (const auto& c : CreatureManager::values()) c->draw();
    // The spell effects the messages started (spells, ground effects) run with the frame.
    const auto& magic = magicsystem::MagicManager::getme();
    magic->UpdateMagic(static_cast<int>(t));
    magic->drawMagic();
    check(!mp->isDisposed());
    for (const auto& c : CreatureManager::values()) {
        check(!c->isDisposed());
        check(CreatureManager::registered(c->szTmpID()) == c);
    }
    (void)s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup s;
    Kelb_Main::g_gameProc = Kelb_Main::PROG_GAME;
    s.populate();
    size_t i = 0;
    while (i + 3 <= size) {
        const int id = s.ids[data[i] % s.ids.size()];
        s.clock->advance(data[i + 1] * 8);
        const size_t n = std::min<size_t>(data[i + 2], size - i - 3);
        auto pbuf = fuzzsupport::message(id, data + i + 3, n);
        i += 3 + n;
        // The stage entry and the forced logout (whose body is not read) leave the map and the
        // game screens: not streamed here. A server change only tells the captured socket where
        // to connect.
        if (id == 0x0201 || id == 0x024B) continue;
        try {
            MsgProc_Cret::ProcessMsg(id, pbuf);
        } catch (const rt::Error& e) {
            check(e.errorID() == 2006);
        }
        frame(s);
    }
    return 0;
}
