#include "ui/friend/newfriendsDialog.h"

namespace ui::friend_ {

namespace {

std::shared_ptr<newfriendsDialog>& slot() {
    static std::shared_ptr<newfriendsDialog> s;
    return s;
}

}  // namespace

std::shared_ptr<newfriendsDialog> newfriendsDialog::getme() {
    if (!slot()) slot() = std::make_shared<newfriendsDialog>();
    return slot();
}

std::shared_ptr<newfriendsDialog> newfriendsDialog::instance() { return slot(); }

void newfriendsDialog::onClose() {
    if (slot().get() == this) slot().reset();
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
