#include "MsgProc_Cret.h"

#include "network/UnhandledMessages.h"

int MsgProc_Cret::ProcessMsg(int ncmd, const std::shared_ptr<rt::ByteArray>& /*pbuf*/) {
    network::UnhandledMessages::note("MsgProc_Cret", ncmd);
    return 0;
}
