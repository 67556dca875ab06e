// The handler of the creature and avatar family (module 2): the world synchronisation. Its
// messages are listed in network::MessageTables::cret(). The reactions are not built into the
// client yet: a message is read with its class (a malformed one throws RangeError 2006, which the
// pump reports) and noted as unhandled.
#pragma once

#include <memory>

#include "rt/ByteArray.h"

class MsgProc_Cret {
public:
    // Takes every message of the family; keeps no reference to pbuf.
    static int ProcessMsg(int ncmd, const std::shared_ptr<rt::ByteArray>& pbuf);
};
