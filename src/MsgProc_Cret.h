// The handler of the creature and avatar family (module 2): the world synchronisation. Its
// messages are listed in network::MessageTables::cret(). Of the reactions only that to the
// player's options (0x02AA) is built so far; every other message is read with its class (a
// malformed one throws RangeError 2006, which the pump reports) and noted as unhandled.
#pragma once

#include <memory>

#include "rt/ByteArray.h"

class MsgProc_Cret {
public:
    // Takes every message of the family; keeps no reference to pbuf.
    static int ProcessMsg(int ncmd, const std::shared_ptr<rt::ByteArray>& pbuf);

    // The server's options arrived: a new character gets the defaults (which are sent back),
    // otherwise the store takes them over and, in the game, the settings dialog shows them.
    static void onUserSettings(const std::shared_ptr<rt::ByteArray>& pbuf);
};
