// The handler of the creature and avatar family (module 2): the world synchronisation. The feature is not built into the client yet:
// every message is noted as unhandled and dropped.
#pragma once

#include <memory>

#include "rt/ByteArray.h"

class MsgProc_Cret {
public:
    // Takes every message of the family; keeps no reference to pbuf.
    static int ProcessMsg(int ncmd, const std::shared_ptr<rt::ByteArray>& pbuf);
};
