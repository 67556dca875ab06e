#include "ui/business/tradeMsg.h"

#include "network/MessageTables.h"
#include "ui/business/businessDialog.h"

namespace ui::business {

void tradeMsg::porcessMsg(int ncmd, const std::shared_ptr<rt::ByteArray>& pbuf) {
    network::MessageTables::trade().dispatch(ncmd, pbuf);
}

using Pbuf = std::shared_ptr<rt::ByteArray>;

void tradeMsg::onTradeRequest(const Pbuf& pbuf) { businessDialog::getme()->processTradeRequest(pbuf); }
void tradeMsg::onTradeStart(const Pbuf& pbuf) { businessDialog::getme()->processTradeStart(pbuf); }
void tradeMsg::onAddItem(const Pbuf& pbuf) { businessDialog::getme()->processAddItem(pbuf); }
void tradeMsg::onDelItem(const Pbuf& pbuf) { businessDialog::getme()->processDelItem(pbuf); }
void tradeMsg::onTradeConfirm(const Pbuf& pbuf) { businessDialog::getme()->processTradeConfirm(pbuf); }
void tradeMsg::onLock(const Pbuf& pbuf) { businessDialog::getme()->processLock(pbuf); }
void tradeMsg::onCancelTrade(const Pbuf& pbuf) { businessDialog::getme()->processCancelTrade(pbuf); }
void tradeMsg::onTradeComplete(const Pbuf& pbuf) {
    businessDialog::getme()->processTradeComplete(pbuf);
}
void tradeMsg::onTradeError(const Pbuf& pbuf) { businessDialog::getme()->processTradeError(pbuf); }

}  // namespace ui::business
