#include "MsgDefines/AvatarMsgs/MapItemEventAdd.h"
#include "MsgDefines/AvatarMsgs/MapItemEventDel.h"
#include "MsgDefines/AvatarMsgs/stClientErrorMsg.h"
#include "MsgProc_Cret.h"
#include "network/MessageTables.h"

namespace network {

const MessageTable& MessageTables::cret() {
    using namespace MsgDefines::AvatarMsgs;
    static const MessageTable table(
        "MsgProc_Cret",
        {
            MessageTable::row<MapItemEventDel>(&MsgProc_Cret::onMapItemDel),
            MessageTable::row<MapItemEventAdd>(&MsgProc_Cret::onMapItemAdd),
            MessageTable::row<stClientErrorMsg>(),
        });
    return table;
}

}  // namespace network
