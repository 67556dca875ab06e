// The handler of the creature and avatar family (module 2): the world synchronisation. Its
// messages are listed in network::MessageTables::cret(). Of the reactions only the ground items'
// are built so far (the two messages go to StructDefines::stMapItem::onMsg); any other message is
// read with its class (a malformed one throws RangeError 2006, which the pump reports) and noted
// as unhandled.
#pragma once

#include <memory>

#include "rt/ByteArray.h"

class MsgProc_Cret {
public:
    // Takes every message of the family; keeps no reference to pbuf.
    static int ProcessMsg(int ncmd, const std::shared_ptr<rt::ByteArray>& pbuf);

    // ---- reactions ----
    // 0x02B8 and 0x029D: an item comes onto or leaves the ground.
    static void onMapItemAdd(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onMapItemDel(const std::shared_ptr<rt::ByteArray>& pbuf);
};
