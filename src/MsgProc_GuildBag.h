// The handler of the guild storage family (module 43). The storage replies are not built into
// the client yet: every message is noted as unhandled and dropped; the family's table
// (network::MessageTables::guildBag()) lists its messages without reactions.
#pragma once

#include <memory>

#include "rt/ByteArray.h"

class MsgProc_GuildBag {
public:
    // Takes every message of the family; keeps no reference to pbuf.
    static void ProcessMsg(int ncmd, const std::shared_ptr<rt::ByteArray>& pbuf);
};
