// The handler of the team family (module 40). It decodes the team messages, shows their
// notices, keeps the main player's team type, answers a captain hand-over on its own, and
// passes the rest to the team dialog (TeammDialog, TeamStaticOp) and to the main screen's
// request icons. It keeps no state: the team's members and the nearby teams live in the dialog.
#pragma once

#include <memory>

#include "rt/ByteArray.h"

class MsgProc_Group {
public:
    // Takes every message of the family (the full id, the whole message) and runs its reaction
    // in the family's table (network::MessageTables::team()); ids it does not know are ignored.
    // Keeps no reference to pbuf. A malformed member list throws RangeError 2006.
    static void ProcessMsg(int ncmd, const std::shared_ptr<rt::ByteArray>& pbuf);

    // ---- the reactions of the table's rows ----
    static void onBuild(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onAgreeJoin(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onKickout(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onInfomation(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onAgreeInvite(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onQuit(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onJoinRequest(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onInvite(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onChangeCaptain(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onBaseInfo(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onInviteMaster(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onInvitePlayer(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onGroupChange(const std::shared_ptr<rt::ByteArray>& pbuf);
};
