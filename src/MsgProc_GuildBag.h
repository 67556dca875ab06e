// The handler of the guild storage family (module 43). The feature is not built into the client yet:
// every message is noted as unhandled and dropped.
#pragma once

#include <memory>

#include "rt/ByteArray.h"

class MsgProc_GuildBag {
public:
    // Takes every message of the family; keeps no reference to pbuf.
    static void ProcessMsg(int ncmd, const std::shared_ptr<rt::ByteArray>& pbuf);
};
