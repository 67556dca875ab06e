// The handler of the mall messages of family 4 (after the trade handler): the answer to a shop
// action and the mall list. Its messages are listed in network::MessageTables::mall().
#pragma once

#include <memory>

#include "rt/ByteArray.h"

namespace ui::mall {

class MsgProc_Mall {
public:
    // Runs the reaction of the id's row in the mall's table; other ids are ignored. Keeps no
    // reference to pbuf. A malformed list throws RangeError 2006 before anything changes.
    static void ProcessMsg(int ncmd, const std::shared_ptr<rt::ByteArray>& pbuf);

    // ---- the reactions of the table's rows ----
    // A mall action (kind 16): code 0 plays the purchase sound when effect sounds are on, another
    // code shows its text of "npctrade" as a server message (location 0). Other kinds (the NPC
    // shop's 1, 2, 4 and 8) are not the mall's.
    static void onToNpcCancel(const std::shared_ptr<rt::ByteArray>& pbuf);
    // Replaces MallAllDatas::data with the listed entries.
    static void onGetAllItemRet(const std::shared_ptr<rt::ByteArray>& pbuf);

    // Each mall purchase the server confirmed (code 0) is noted on this trail channel
    // (rt/Trail.h), which the world check listens on.
    static constexpr const char* kPurchaseTrail = "mall.purchases";
};

}  // namespace ui::mall
