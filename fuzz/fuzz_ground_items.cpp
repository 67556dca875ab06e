// Reads the input as ground-item messages and hands them to the creature family's handler, which
// decodes them and queues them with stMapItem::onMsg, applying the queue with stMapItem::Process
// between them as frames would. The input is a list of pieces, each an op byte, a length byte and
// that many body bytes:
//   op % 4 == 0  an add (0x02B8) with the body
//             1  a removal (0x029D) with the body
//             2  a frame: Process runs with the frame's budget
//             3  an add and a removal of the same item on the same cell (the id from the body)
// Only rt::Error may leave the handler (the codec's error for a body shorter than the message).
// Afterwards the queue is applied to the end: every item is then either registered on exactly one
// cell under its id or in the pool, the registry's items are children of the ground layer, and
// the queue is empty.
//
// Seeds (fuzz/seeds/fuzz_ground_items/) were made with python3, from the piece format above:
//   burst:  b''.join(bytes([0, 33]) + bytes([i, 0, 3, 0, i, 0, 0, 0, 0, 0, 0, 0]) + bytes(21)
//           for i in range(20)) + bytes([2, 0])
//   pairs:  bytes([0, 33]) + bytes([1, 0, 1, 0, 9]) + bytes(28) + bytes([1, 12, 9]) + bytes(7)
//           + bytes([1, 0, 1, 0]) + bytes([3, 12]) + bytes([5, 0, 5, 0, 7]) + bytes(7) + bytes([2, 0])
//   short:  bytes([0, 5, 1, 2, 3, 4, 5, 1, 3, 9, 9, 9, 2, 0])
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "Game.h"
#include "Kelb_Main.h"
#include "MessageFuzz.h"
#include "MsgProc_Cret.h"
#include "OffscreenStarling.h"
#include "StructDefines/stMapItem.h"
#include "gamemap.h"
#include "rt/Clock.h"
#include "rt/Error.h"
#include "starling/core/Starling.h"
#include "starling/display/Sprite.h"
#include "starling/utils/HashMap.h"

namespace {

using fuzzsupport::check;
using StructDefines::stMapItem;

void deliver(int id, const uint8_t* body, size_t n) {
    try {
        MsgProc_Cret::ProcessMsg(id, fuzzsupport::message(id, body, n));
    } catch (const rt::Error&) {
    }
}

void frame(starling::core::Starling& s) {
    s.nThisFrameTimeBeginAt = rt::getTimer();
    stMapItem::Process();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    starling::core::Starling& s = fuzzsupport::offscreenStarling(64, 64);
    Game::create();
    Kelb_Main::g_gameProc = Kelb_Main::PROG_GAME;
    auto map = gamemap::getme();
    // The items of the last input go back to the pool, which the next input reuses.
    map->clearItemlist();
    check(stMapItem::queuedMessages() == 0 && stMapItem::g_GroundItemSprite()->numChildren() == 0);

    size_t i = 0;
    while (i + 2 <= size) {
        const uint8_t op = data[i];
        const size_t n = std::min<size_t>(data[i + 1], size - i - 2);
        const uint8_t* body = data + i + 2;
        i += 2 + n;
        switch (op % 4) {
            case 0: deliver(0x02B8, body, n); break;
            case 1: deliver(0x029D, body, n); break;
            case 2: frame(s); break;
            default: {
                // The same id and cell in both messages.
                uint8_t add[33] = {};
                uint8_t del[12] = {};
                for (size_t k = 0; k < 12 && k < n; ++k) add[k] = body[k];
                for (int k = 0; k < 8; ++k) del[k] = add[4 + k];
                for (int k = 0; k < 4; ++k) del[8 + k] = add[k];
                deliver(0x02B8, add, sizeof add);
                deliver(0x029D, del, sizeof del);
                break;
            }
        }
    }
    while (stMapItem::queuedMessages() > 0) frame(s);

    size_t registered = 0;
    for (const rt::Value& cell : map->m_ItemList->values()) {
        auto items = cell.instanceAs<starling::utils::HashMap>();
        check(items != nullptr);
        for (const rt::Value& v : items->values()) {
            auto item = v.instanceAs<stMapItem>();
            check(item && item->parent() == stMapItem::g_GroundItemSprite().get());
            ++registered;
        }
    }
    check(static_cast<int>(registered) == stMapItem::g_GroundItemSprite()->numChildren());
    // Now and then the pool is emptied, as a map change does.
    if (size % 7 == 0) stMapItem::ClearMapItemPool();
    return 0;
}
