#include "ui/friend/newfriendsDialog.h"

#include "MsgProc_Relation.h"
#include "ui/friend/MsgDef/stRelationGetList.h"

namespace ui::friend_ {

void newfriendsDialog::sendQuestBlackLstMsg() {
    MsgDef::stRelationGetList m;
    m.SetValue("btType", MsgProc_Relation::LIST_BLOCK);
    m.send();
    m.Clear();
}

void newfriendsDialog::Rec_Lst(const RelationList& list) { setFriendsLst(list); }

void newfriendsDialog::Rec_DelFriends(const std::shared_ptr<MsgDef::stRelationDeleteRet>& /*msg*/) {
    m_listOutOfDate = true;
}

void newfriendsDialog::setFriendsLst(const RelationList& list) {
    m_friendsLst = list;
    m_listOutOfDate = false;
}

}  // namespace ui::friend_
