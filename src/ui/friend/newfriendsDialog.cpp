#include "ui/friend/newfriendsDialog.h"

namespace ui::friend_ {

void newfriendsDialog::Rec_Lst(const RelationList& list) { setFriendsLst(list); }

void newfriendsDialog::Rec_DelFriends(const std::shared_ptr<MsgDef::stRelationDeleteRet>& /*msg*/) {
    m_listOutOfDate = true;
}

void newfriendsDialog::setFriendsLst(const RelationList& list) {
    m_friendsLst = list;
    m_listOutOfDate = false;
}

}  // namespace ui::friend_
