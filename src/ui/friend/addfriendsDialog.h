// The add-friend window: recommended players to add as friends. Only what the relation handler
// calls is here so far: the singleton, the names of the recommendations it shows and the (empty)
// reaction to a successful addition. The rows and buttons join with the window's layout.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "component/SingletonDialog.h"
#include "ui/friend/MsgDef/stRelationAddRet.h"
#include "ui/friend/StructDef/stFindYiJianResult.h"

namespace ui::friend_ {

class addfriendsDialog : public component::SingletonDialog<addfriendsDialog> {
public:
    addfriendsDialog() : SingletonDialog("addfriendsDialog") {}
    std::string className() const override { return "ui.friend::addfriendsDialog"; }

    using Results = std::vector<std::shared_ptr<StructDef::stFindYiJianResult>>;

    // Shows the recommendations; their names are added to name_lst.
    void Rec_Lst(const Results& results);
    // A friend addition succeeded; the window has nothing to change.
    void Rec_AddFriends(const std::shared_ptr<MsgDef::stRelationAddRet>& msg);

    // Every recommended name of this window's life, in arrival order (the request to add every
    // recommendation covers them all).
    std::vector<std::string> name_lst;

};

}  // namespace ui::friend_
