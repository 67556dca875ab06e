#include "ui/sbk/MsgProc_battleTeam.h"

#include "network/MessageTables.h"
#include "network/UnhandledMessages.h"

namespace ui::sbk {

void MsgProc_battleTeam::ProcessMsg(int ncmd, const std::shared_ptr<rt::ByteArray>& pbuf) {
    network::UnhandledMessages::note("MsgProc_battleTeam", ncmd);
    network::MessageTables::battleTeam().dispatch(ncmd, pbuf);
}

}  // namespace ui::sbk
