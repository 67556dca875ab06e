// The handler of the cross-server battle team family (module 44): its table
// (network::MessageTables::battleTeam()) names the reaction of each answer. The answers of the
// battle hall's team view react: 0x2C0A fills the hall's team view (btType 0 only), 0x2C18 asks
// for the members again (code 1, while the player has a battle team) or shows the hall's entry
// view (code 0); both are dropped while the hall is closed, 0x2C18 before it is read. The
// family's other answers are still noted as unhandled and dropped.
//
// A member count the bytes do not hold throws RangeError 2006 before anything is applied.
#pragma once

#include <memory>

#include "rt/ByteArray.h"

namespace ui::sbk {

class MsgProc_battleTeam {
public:
    // Takes every message of the family; keeps no reference to pbuf.
    static void ProcessMsg(int ncmd, const std::shared_ptr<rt::ByteArray>& pbuf);

    static void onGlobalMinGuildCurGuildInfoRet(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onGlobalMinGuildMemberLeaveupdate(const std::shared_ptr<rt::ByteArray>& pbuf);
};

}  // namespace ui::sbk
