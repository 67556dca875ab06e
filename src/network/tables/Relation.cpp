#include "MsgProc_Relation.h"
#include "network/MessageTables.h"
#include "ui/friend/MsgDef/stAdvertiseFriendRet.h"
#include "ui/friend/MsgDef/stRelationAdd.h"
#include "ui/friend/MsgDef/stRelationAddAnswerQuery.h"
#include "ui/friend/MsgDef/stRelationAddQuery.h"
#include "ui/friend/MsgDef/stRelationAddRet.h"
#include "ui/friend/MsgDef/stRelationAdvertiseFriend.h"
#include "ui/friend/MsgDef/stRelationDelete.h"
#include "ui/friend/MsgDef/stRelationDeleteRet.h"
#include "ui/friend/MsgDef/stRelationGetList.h"
#include "ui/friend/MsgDef/stRelationGetListRet.h"
#include "ui/friend/MsgDef/stRelationListDelete.h"
#include "ui/friend/MsgDef/stRelationLocationRet.h"
#include "ui/friend/MsgDef/stRelationRecordQuestRet.h"
#include "ui/friend/MsgDef/stRelationSearchFriendRet.h"
#include "ui/friend/MsgDef/stRelationSetAddFriendTypeRet.h"

namespace network {

const MessageTable& MessageTables::relation() {
    using namespace ui::friend_::MsgDef;
    using H = MsgProc_Relation;
    static const MessageTable table(
        "MsgProc_Relation",
        {
            MessageTable::row<stRelationGetListRet>(&H::onGetListRet),
            MessageTable::row<stRelationAddRet>(&H::onAddRet),
            MessageTable::row<stRelationDeleteRet>(&H::onDeleteRet),
            MessageTable::row<stRelationAddAnswerQuery>(&H::onAddAnswerQuery),
            MessageTable::row<stRelationListDelete>(&H::onListDelete),
            MessageTable::row<stRelationSearchFriendRet>(&H::onSearchFriendRet),
            MessageTable::row<stAdvertiseFriendRet>(&H::onAdvertiseFriendRet),
            MessageTable::row<stRelationRecordQuestRet>(&H::onRecordQuestRet),
            MessageTable::row<stRelationLocationRet>(&H::onLocationRet),
            MessageTable::row<stRelationAddQuery>(&H::onAddQuery),
            MessageTable::row<stRelationSetAddFriendTypeRet>(&H::onSetAddFriendTypeRet),
            // Sent by the client only.
            MessageTable::row<stRelationGetList>(0x0A01, nullptr),
            MessageTable::row<stRelationAdd>(0x0A03, nullptr),
            MessageTable::row<stRelationDelete>(0x0A0A, nullptr),
            MessageTable::row<stRelationAdvertiseFriend>(0x0A27, nullptr),
        });
    return table;
}

}  // namespace network
