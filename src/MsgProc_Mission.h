// The handler of the mission family (module 9): quests, NPC talk and the server command strings.
// The quest list and its progress go to the main screen's quest tracker, an NPC's talk to the
// NPC talk window, the command strings to the server script bridge, and the details of the ring
// and the travel quest to their windows. It keeps no state.
#pragma once

#include <memory>

#include "rt/ByteArray.h"

class MsgProc_Mission {
public:
    // Takes every message of the family (ncmd the full id); ids it does not act on are ignored
    // without decoding. Keeps no reference to pbuf. A malformed message (a count beyond the bytes
    // received) throws RangeError 2006 before anything is handed on.
    static void ProcessMsg(int ncmd, const std::shared_ptr<rt::ByteArray>& pbuf);

    // ---- the reactions of the table's rows (network::MessageTables::quest()) ----
    static void onTalkWithNPC(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onScriptData(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onQuestLogin(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onQuestFinish(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onQuestCreate(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onQuestInfo(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onQuestDoing(const std::shared_ptr<rt::ByteArray>& pbuf);
};
