#include "ui/bagsystem/MsgProc_Item.h"

#include "network/UnhandledMessages.h"

namespace ui::bagsystem {

void MsgProc_Item::porcessMsg(int ncmd, const std::shared_ptr<rt::ByteArray>& /*pbuf*/) {
    network::UnhandledMessages::note("MsgProc_Item", ncmd);
}

}  // namespace ui::bagsystem
