#include "network/MessageTables.h"
#include "ui/rank/rankCenterDialog.h"
#include "ui/top/StructDef/stTopMsg.h"

namespace network {

const MessageTable& MessageTables::top() {
    static const MessageTable table(
        "rankCenterDialog",
        {
            MessageTable::row<ui::top::StructDef::stTopMsg>(&ui::rank::rankCenterDialog::onTopMsg),
        });
    return table;
}

}  // namespace network
