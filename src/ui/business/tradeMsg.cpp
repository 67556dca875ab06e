#include "ui/business/tradeMsg.h"

#include "network/UnhandledMessages.h"

namespace ui::business {

void tradeMsg::porcessMsg(int ncmd, const std::shared_ptr<rt::ByteArray>& /*pbuf*/) {
    network::UnhandledMessages::note("tradeMsg", ncmd);
}

}  // namespace ui::business
