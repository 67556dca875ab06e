#include "MsgProc_Relation.h"

#include "network/UnhandledMessages.h"

void MsgProc_Relation::ProcessMsg(int ncmd, const std::shared_ptr<rt::ByteArray>& /*pbuf*/) {
    network::UnhandledMessages::note("MsgProc_Relation", ncmd);
}
