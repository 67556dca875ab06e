// The handler of the cross-server battle team family (module 44): its table
// (network::MessageTables::battleTeam()) names the reaction of each answer, each passed to the
// window that shows it while that window exists (else decoded and dropped):
//   0x2C02 creation: a failure (any code) shows "kfsbk" 32; a created team (step 0) goes to the
//          battle hall, which closes the list window and shows the team
//   0x2C0A the hall's team view (btType 0 only)
//   0x2C04 a page of the battle-team list window; 0x2C0D its applied teams (the bytes handed
//          over unread, the window reads them)
//   0x2C07 application: code 0 asks the applied teams again, 2 the page again
//   0x2C16 withdrawal: code 0 asks the applied teams again
//   0x2C10 a page of the join-request window; 0x2C17 an answered request's index to it
//   0x2C18 asks for the members again (code 1, while the player has a battle team) or shows the
//          hall's entry view (code 0); dropped unread while the hall is closed
//   0x2C1A an invitation for the main screen's icon
// Other ids of the family are noted as unhandled and dropped.
//
// A count the bytes do not hold throws RangeError 2006 before anything is applied.
#pragma once

#include <memory>

#include "rt/ByteArray.h"

namespace ui::sbk {

class MsgProc_battleTeam {
public:
    // Takes every message of the family; keeps no reference to pbuf.
    static void ProcessMsg(int ncmd, const std::shared_ptr<rt::ByteArray>& pbuf);

    static void onCreateMinGlobalGuildRet(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onGlobalMinGuildCurGuildInfoRet(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onGlobalMinGuildGetListRet(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onGlobalMinGuildGetAskJoinListRet(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onGlobalMinGuildAskJoinGuildRet(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onGlobalMinGuildAskJoinGuildUserRet(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onGlobalMinGuildCancelAskJoinRet(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onGlobalMinGuildMasterRetAskJoinRet(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onGlobalMinGuildMemberLeaveupdate(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onGlobalMinGuildInviteInterRet(const std::shared_ptr<rt::ByteArray>& pbuf);
};

}  // namespace ui::sbk
