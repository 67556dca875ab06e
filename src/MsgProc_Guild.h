// The handler of the global guild family (module 42). The feature is not built into the client yet:
// every message is noted as unhandled and dropped. The server-wide guild table, from which the
// players' guild lines are named, is kept here.
#pragma once

#include <memory>

#include "rt/ByteArray.h"
#include "starling/utils/HashMap.h"

class MsgProc_Guild {
public:
    // Takes every message of the family; keeps no reference to pbuf.
    static void ProcessMsg(int ncmd, const std::shared_ptr<rt::ByteArray>& pbuf);
    // Guild id -> ui::guild::StructDef::stGSALLGuild, every guild of the server.
    static const std::shared_ptr<starling::utils::HashMap>& m_allGuildhash();
};
