// The handler of the cross-server battle team family (module 44). The battle windows are not
// built into the client yet: every message is noted as unhandled and dropped; the family's table
// (network::MessageTables::battleTeam()) lists its messages without reactions.
#pragma once

#include <memory>

#include "rt/ByteArray.h"

namespace ui::sbk {

class MsgProc_battleTeam {
public:
    // Takes every message of the family; keeps no reference to pbuf.
    static void ProcessMsg(int ncmd, const std::shared_ptr<rt::ByteArray>& pbuf);
};

}  // namespace ui::sbk
