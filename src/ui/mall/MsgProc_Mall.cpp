#include "ui/mall/MsgProc_Mall.h"

#include "network/UnhandledMessages.h"

namespace ui::mall {

void MsgProc_Mall::ProcessMsg(int ncmd, const std::shared_ptr<rt::ByteArray>& /*pbuf*/) {
    network::UnhandledMessages::note("MsgProc_Mall", ncmd);
}

}  // namespace ui::mall
