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

    // Takes every message of the family (the full id, the whole message) and runs its reaction
    // in the family's table (network::MessageTables::relation()); ids it does not know are
    // ignored. Keeps no reference to pbuf. A malformed list throws RangeError 2006.
    static void ProcessMsg(int ncmd, const std::shared_ptr<rt::ByteArray>& pbuf);

    // ---- the reactions of the table's rows ----
    static void onGetListRet(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onAddRet(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onDeleteRet(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onAddAnswerQuery(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onListDelete(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onSearchFriendRet(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onAdvertiseFriendRet(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onRecordQuestRet(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onLocationRet(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onAddQuery(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onSetAddFriendTypeRet(const std::shared_ptr<rt::ByteArray>& pbuf);
};
