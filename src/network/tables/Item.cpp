#include "network/MessageTables.h"
#include "ui/bagsystem/MsgDef/AvatarUseItemDecoder.h"
#include "ui/bagsystem/MsgDef/BagItemArrangeEncoder.h"
#include "ui/bagsystem/MsgDef/BagItemDeleteDecoder.h"
#include "ui/bagsystem/MsgDef/BagItemListDecoder.h"
#include "ui/bagsystem/MsgDef/BagItemUpdateDecoder.h"
#include "ui/bagsystem/MsgDef/GetOtherPlayerInfoDecoder.h"
#include "ui/bagsystem/MsgDef/GetOtherPlayerInfoEncoder.h"
#include "ui/bagsystem/MsgDef/SHItemArrangeEncoder.h"
#include "ui/bagsystem/MsgDef/SplitItemEnDecoder.h"
#include "ui/bagsystem/MsgDef/stCretForsakeItemEnDeCoder.h"
#include "ui/bagsystem/MsgDef/stCretItemCountChanged.h"
#include "ui/bagsystem/MsgDef/stCretProcessingItemEndecoder.h"
#include "ui/bagsystem/MsgDef/stitemDestroyEncoder.h"
#include "ui/bagsystem/MsgProc_Item.h"

namespace network {

// The item family's messages, both directions (the client's requests have no reaction).
const MessageTable& MessageTables::item() {
    using namespace ui::bagsystem::MsgDef;
    using H = ui::bagsystem::MsgProc_Item;
    static const MessageTable table(
        "MsgProc_Item",
        {
            MessageTable::row<BagItemDeleteDecoder>(&H::onItemDelete),
            MessageTable::row<BagItemUpdateDecoder>(&H::onItemUpdate),
            MessageTable::row<BagItemListDecoder>(&H::onItemList),
            MessageTable::row<BagItemArrangeEncoder>(),
            MessageTable::row<SHItemArrangeEncoder>(),
            MessageTable::row<stCretProcessingItemEndecoder>(&H::onMoveAnswer),
            MessageTable::row<stCretItemCountChanged>(&H::onCountChanged),
            MessageTable::row<stitemDestroyEncoder>(),
            MessageTable::row<SplitItemEnDecoder>(&H::onSplitAnswer),
            MessageTable::row<GetOtherPlayerInfoEncoder>(),
            MessageTable::row<GetOtherPlayerInfoDecoder>(&H::onOtherPlayerInfo),
            MessageTable::row<AvatarUseItemDecoder>(&H::onUseAnswer),
            MessageTable::row<stCretForsakeItemEnDeCoder>(&H::onDiscardAnswer),
        });
    return table;
}

}  // namespace network
