#include "MsgProc_Cret.h"

#include "StructDefines/stMapItem.h"

#include "network/MessageTables.h"
#include "network/StructBase.h"
#include "network/UnhandledMessages.h"

int MsgProc_Cret::ProcessMsg(int ncmd, const std::shared_ptr<rt::ByteArray>& pbuf) {
    const network::MessageTable& table = network::MessageTables::cret();
    if (table.dispatch(ncmd, pbuf)) return 0;
    // A message without a reaction is still read with its class, so that a malformed one is
    // dropped and reported as such, and then noted.
    if (const network::MessageTable::Row* row = table.find(ncmd); row && row->message) {
        row->message->create(pbuf)->Clear();
    }
    network::UnhandledMessages::note("MsgProc_Cret", ncmd);
    return 0;
}

void MsgProc_Cret::onMapItemAdd(const std::shared_ptr<rt::ByteArray>& pbuf) {
    StructDefines::stMapItem::onMsg(std::make_shared<MsgDefines::AvatarMsgs::MapItemEventAdd>(pbuf));
}

void MsgProc_Cret::onMapItemDel(const std::shared_ptr<rt::ByteArray>& pbuf) {
    StructDefines::stMapItem::onMsg(std::make_shared<MsgDefines::AvatarMsgs::MapItemEventDel>(pbuf));
}
