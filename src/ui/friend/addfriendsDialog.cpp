#include "ui/friend/addfriendsDialog.h"

namespace ui::friend_ {

void addfriendsDialog::Rec_Lst(const Results& results) {
    for (const auto& r : results) name_lst.push_back(r->GetValue("szName").toString());
}

void addfriendsDialog::Rec_AddFriends(const std::shared_ptr<MsgDef::stRelationAddRet>& /*msg*/) {}

}  // namespace ui::friend_
