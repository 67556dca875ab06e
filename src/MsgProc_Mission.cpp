#include "MsgProc_Mission.h"

#include "network/UnhandledMessages.h"

void MsgProc_Mission::ProcessMsg(int ncmd, const std::shared_ptr<rt::ByteArray>& /*pbuf*/) {
    network::UnhandledMessages::note("MsgProc_Mission", ncmd);
}
