// The handler of the creature and avatar family (module 2): the world synchronisation. Its
// messages are listed in network::MessageTables::cret(). Of the reactions only those to the
// stage entry (0x0201, which goes to the map view's ChangeMap), the stage ready answer (0x0209),
// the player's options (0x02AA) and the ground items (0x02B8 and 0x029D, which go to
// StructDefines::stMapItem::onMsg) are built so far; every other message is read with its class
// (a malformed one throws RangeError 2006, which the pump reports) and noted as unhandled.
#pragma once

#include <memory>

#include "rt/ByteArray.h"

class MsgProc_Cret {
public:
    // Takes every message of the family; keeps no reference to pbuf.
    static int ProcessMsg(int ncmd, const std::shared_ptr<rt::ByteArray>& pbuf);

    // ---- reactions ----
    // 0x0201: the player enters a stage; the map view takes the message and changes map.
    static void onStageEntry(const std::shared_ptr<rt::ByteArray>& pbuf);
    // 0x0209: the server confirms the stage: the route across maps goes on, a player sent to an
    // NPC steps off its cell, and the ground items are checked.
    static void onStageReady(const std::shared_ptr<rt::ByteArray>& pbuf);
    // 0x02B8 and 0x029D: an item comes onto or leaves the ground.
    static void onMapItemAdd(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onMapItemDel(const std::shared_ptr<rt::ByteArray>& pbuf);
    // 0x02AA: the server's options arrived. A new character gets the defaults (which are sent
    // back); otherwise the store takes them over and, in the game, the settings dialog shows them.
    static void onUserSettings(const std::shared_ptr<rt::ByteArray>& pbuf);
};
