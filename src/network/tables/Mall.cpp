#include "network/MessageTables.h"
#include "ui/mall/MsgDef/stMallBuyItemEncoder.h"
#include "ui/mall/MsgDef/stMallGetAllItemEncoder.h"
#include "ui/mall/MsgDef/stMallGetAllItemRetDecoder.h"
#include "ui/mall/MsgDef/stToNpcCancel.h"
#include "ui/mall/MsgProc_Mall.h"

namespace network {

const MessageTable& MessageTables::mall() {
    using namespace ui::mall::MsgDef;
    using H = ui::mall::MsgProc_Mall;
    static const MessageTable table(
        "MsgProc_Mall",
        {
            MessageTable::row<stToNpcCancel>(&H::onToNpcCancel),
            MessageTable::row<stMallGetAllItemRetDecoder>(&H::onGetAllItemRet),
            MessageTable::row<stMallBuyItemEncoder>(),
            MessageTable::row<stMallGetAllItemEncoder>(),
        });
    return table;
}

}  // namespace network
