#include "MsgProc_Guild.h"

#include "network/UnhandledMessages.h"

void MsgProc_Guild::ProcessMsg(int ncmd, const std::shared_ptr<rt::ByteArray>& /*pbuf*/) {
    network::UnhandledMessages::note("MsgProc_Guild", ncmd);
}

const std::shared_ptr<starling::utils::HashMap>& MsgProc_Guild::m_allGuildhash() {
    static const auto table = std::make_shared<starling::utils::HashMap>();
    return table;
}
