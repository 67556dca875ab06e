#include "MsgProc_GuildBag.h"

#include "network/MessageTables.h"
#include "network/UnhandledMessages.h"

void MsgProc_GuildBag::ProcessMsg(int ncmd, const std::shared_ptr<rt::ByteArray>& pbuf) {
    network::UnhandledMessages::note("MsgProc_GuildBag", ncmd);
    network::MessageTables::guildBag().dispatch(ncmd, pbuf);
}
