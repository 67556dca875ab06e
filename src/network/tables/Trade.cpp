#include "network/MessageTables.h"
#include "questMsg/MsgDef/VisitNPCEncoder.h"
#include "ui/business/MsgDef/TradeCancelEnDecoder.h"
#include "ui/business/MsgDef/TradeCompleteDecoder.h"
#include "ui/business/MsgDef/TradeConfirmEnDecoder.h"
#include "ui/business/MsgDef/TradeItemAddedEnDecoder.h"
#include "ui/business/MsgDef/TradeRequestEnDecoder.h"
#include "ui/business/MsgDef/TradeResponseEncoder.h"
#include "ui/business/MsgDef/TradeStartDecoder.h"
#include "ui/business/MsgDef/stBreakTrade.h"
#include "ui/business/MsgDef/stLockTrade.h"
#include "ui/business/MsgDef/stRemoveTradeItem.h"
#include "ui/business/tradeMsg.h"

namespace network {

// The trade's module: its messages, both directions (a received 0x0402 does nothing), and the
// talk request to an NPC.
const MessageTable& MessageTables::trade() {
    using namespace ui::business::MsgDef;
    using H = ui::business::tradeMsg;
    static const MessageTable table(
        "tradeMsg",
        {
            MessageTable::row<TradeRequestEnDecoder>(&H::onTradeRequest),
            MessageTable::row<TradeResponseEncoder>(),
            MessageTable::row<TradeStartDecoder>(&H::onTradeStart),
            MessageTable::row<TradeItemAddedEnDecoder>(&H::onAddItem),
            MessageTable::row<TradeConfirmEnDecoder>(&H::onTradeConfirm),
            MessageTable::row<TradeCancelEnDecoder>(&H::onCancelTrade),
            MessageTable::row<TradeCompleteDecoder>(&H::onTradeComplete),
            MessageTable::row<stLockTrade>(&H::onLock),
            MessageTable::row<stRemoveTradeItem>(&H::onDelItem),
            MessageTable::row<stBreakTrade>(&H::onTradeError),
            // The talk request to an NPC, sent by the main player; a received one does nothing.
            MessageTable::row<questMsg::MsgDef::VisitNPCEncoder>(),
        });
    return table;
}

}  // namespace network
