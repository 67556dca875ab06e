// The handler of the relation family (module 10): friends, blacklist and enemies. It decodes
// the server's answers, shows their notices, hands lists and results to the friends dialogs and
// friend requests to the main screen's request icons. It keeps no state.
#pragma once

#include <memory>

#include "rt/ByteArray.h"

class MsgProc_Relation {
public:
    // The relation lists.
    static constexpr int LIST_FRIEND = 0;
    static constexpr int LIST_BLOCK = 1;
    static constexpr int LIST_ENEMY = 2;
    static constexpr int LIST_ALL = 3;

    // Takes every message of the family (the full id, the whole message); ids it does not know
    // are ignored. Keeps no reference to pbuf. A malformed list throws RangeError 2006.
    static void ProcessMsg(int ncmd, const std::shared_ptr<rt::ByteArray>& pbuf);
};
