#include "ui/friend/addfriendsDialog.h"

namespace ui::friend_ {

namespace {

std::shared_ptr<addfriendsDialog>& slot() {
    static std::shared_ptr<addfriendsDialog> s;
    return s;
}

}  // namespace

std::shared_ptr<addfriendsDialog> addfriendsDialog::getme() {
    if (!slot()) slot() = std::make_shared<addfriendsDialog>();
    return slot();
}

std::shared_ptr<addfriendsDialog> addfriendsDialog::instance() { return slot(); }

void addfriendsDialog::onClose() {
    if (slot().get() == this) slot().reset();
}

void addfriendsDialog::Rec_Lst(const Results& results) {
    for (const auto& r : results) name_lst.push_back(r->GetValue("szName").toString());
}

void addfriendsDialog::Rec_AddFriends(const std::shared_ptr<MsgDef::stRelationAddRet>& /*msg*/) {}

}  // namespace ui::friend_
