#include "MsgProc_Consignment.h"

#include "network/UnhandledMessages.h"

void MsgProc_Consignment::ProcessMsg(int ncmd, const std::shared_ptr<rt::ByteArray>& /*pbuf*/) {
    network::UnhandledMessages::note("MsgProc_Consignment", ncmd);
}
