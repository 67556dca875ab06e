// The handler of the trade messages of family 4 (before the mall handler): each answer of the
// server goes to the trade window. Its messages are listed in network::MessageTables::trade().
#pragma once

#include <memory>

#include "rt/ByteArray.h"

namespace ui::business {

class tradeMsg {
public:
    // Hands the message to the trade window's handler of its id (made when absent, when its layout
    // is there); 0x0402 and ids the table does not know are ignored. Keeps no reference to pbuf.
    static void porcessMsg(int ncmd, const std::shared_ptr<rt::ByteArray>& pbuf);

    // ---- the reactions of the table's rows: the trade window's handlers ----
    static void onTradeRequest(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onTradeStart(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onAddItem(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onDelItem(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onTradeConfirm(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onLock(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onCancelTrade(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onTradeComplete(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onTradeError(const std::shared_ptr<rt::ByteArray>& pbuf);
};

}  // namespace ui::business
