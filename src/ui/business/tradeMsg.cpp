#include "ui/business/tradeMsg.h"

#include "network/MessageTables.h"
#include "ui/business/businessDialog.h"

namespace ui::business {

void tradeMsg::porcessMsg(int ncmd, const std::shared_ptr<rt::ByteArray>& pbuf) {
    network::MessageTables::trade().dispatch(ncmd, pbuf);
}

using Pbuf = std::shared_ptr<rt::ByteArray>;

namespace {

// The trade window's handler of the message, the window made when absent; a session without the
// window's layout (a tool without screens) leaves trade messages alone.
void toWindow(void (businessDialog::*handler)(const Pbuf&), const Pbuf& pbuf) {
    if (const auto w = businessDialog::ifLaidOut()) ((*w).*handler)(pbuf);
}

}  // namespace

void tradeMsg::onTradeRequest(const Pbuf& pbuf) { toWindow(&businessDialog::processTradeRequest, pbuf); }
void tradeMsg::onTradeStart(const Pbuf& pbuf) { toWindow(&businessDialog::processTradeStart, pbuf); }
void tradeMsg::onAddItem(const Pbuf& pbuf) { toWindow(&businessDialog::processAddItem, pbuf); }
void tradeMsg::onDelItem(const Pbuf& pbuf) { toWindow(&businessDialog::processDelItem, pbuf); }
void tradeMsg::onTradeConfirm(const Pbuf& pbuf) { toWindow(&businessDialog::processTradeConfirm, pbuf); }
void tradeMsg::onLock(const Pbuf& pbuf) { toWindow(&businessDialog::processLock, pbuf); }
void tradeMsg::onCancelTrade(const Pbuf& pbuf) { toWindow(&businessDialog::processCancelTrade, pbuf); }
void tradeMsg::onTradeComplete(const Pbuf& pbuf) { toWindow(&businessDialog::processTradeComplete, pbuf); }
void tradeMsg::onTradeError(const Pbuf& pbuf) { toWindow(&businessDialog::processTradeError, pbuf); }

}  // namespace ui::business
