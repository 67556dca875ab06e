#include "network/MessageTables.h"
#include "ui/mail/MsgDef/stMailDeleteMailEncoder.h"
#include "ui/mail/MsgDef/stMailGetItemEncoder.h"
#include "ui/mail/MsgDef/stMailGetItemRetDecoder.h"
#include "ui/mail/MsgDef/stMailGetNewMailDecoder.h"
#include "ui/mail/MsgDef/stMailQueryDetailEncoder.h"
#include "ui/mail/MsgDef/stMailQueryDetailRetDecoder.h"
#include "ui/mail/MsgDef/stMailQueryEncoder.h"
#include "ui/mail/MsgDef/stMailQueryRetDecoder.h"
#include "ui/mail/mailDialog.h"

namespace network {

const MessageTable& MessageTables::mail() {
    using namespace ui::mail::MsgDef;
    using H = ui::mail::mailDialog;
    static const MessageTable table(
        "mailDialog",
        {
            MessageTable::row<stMailQueryEncoder>(stMailQueryEncoder::kId, nullptr),
            MessageTable::row<stMailQueryRetDecoder>(&H::onQueryRet),
            MessageTable::row<stMailQueryDetailEncoder>(stMailQueryDetailEncoder::kId, nullptr),
            MessageTable::row<stMailGetNewMailDecoder>(&H::onNewMail),
            MessageTable::row<stMailGetItemEncoder>(stMailGetItemEncoder::kId, nullptr),
            MessageTable::row<stMailDeleteMailEncoder>(stMailDeleteMailEncoder::kId, nullptr),
            MessageTable::row<stMailQueryDetailRetDecoder>(&H::onDetailRet),
            MessageTable::row<stMailGetItemRetDecoder>(&H::onGetItemRet),
        });
    return table;
}

}  // namespace network
