// The handler of the team family (module 40). It decodes the team messages, shows their
// notices, keeps the main player's team type, answers a captain hand-over on its own, and
// passes the rest to the team dialog (TeammDialog, TeamStaticOp) and to the main screen's
// request icons. It keeps no state: the team's members and the nearby teams live in the dialog.
#pragma once

#include <memory>

#include "rt/ByteArray.h"

class MsgProc_Group {
public:
    // Takes every message of the family (the full id, the whole message); ids it does not know
    // are ignored. Keeps no reference to pbuf. A malformed member list throws RangeError 2006.
    static void ProcessMsg(int ncmd, const std::shared_ptr<rt::ByteArray>& pbuf);
};
