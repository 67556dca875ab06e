#include "MsgProc_Group.h"

#include "network/UnhandledMessages.h"

void MsgProc_Group::ProcessMsg(int ncmd, const std::shared_ptr<rt::ByteArray>& /*pbuf*/) {
    network::UnhandledMessages::note("MsgProc_Group", ncmd);
}
