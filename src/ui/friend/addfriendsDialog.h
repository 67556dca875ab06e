// The add-friend window (layout "Addfriendsdialog"): recommended players as a grid of cards,
// five to a row, in the touch sheet 16. Loading asks the server for recommendations; a card's
// button asks to befriend that player at once, button 9 every player recommended during the
// window's life, button 25 the name typed into edit 26 (as typed). Every request is
// stRelationAdd of the friends kind. The server opens the window by its class name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "component/SingletonDialog.h"
#include "rt/Event.h"
#include "rt/Value.h"
#include "ui/friend/MsgDef/stRelationAddRet.h"
#include "ui/friend/StructDef/stFindYiJianResult.h"

namespace component {
class K3Edit;
class K3Panel;
}  // namespace component

namespace ui::friend_ {

class addfriendsDialog : public component::SingletonDialog<addfriendsDialog> {
public:
    static constexpr int kColumns = 5;
    static constexpr int kCardWidth = 343;
    static constexpr int kCardHeight = 120;

    addfriendsDialog();
    std::string className() const override { return "ui.friend::addfriendsDialog"; }

    using Results = std::vector<std::shared_ptr<StructDef::stFindYiJianResult>>;

    void LoadokInit() override;
    void onClose() override;

    void onAddSingle(rt::Event& e);
    void onAddAll(rt::Event& e);
    void showFriendsLst(const Results& results);
    // A card's button: data is {f_only, name}.
    void selctFriendsHandle(const rt::Value& data);
    static void sendQuestFriendsLstMsg();
    void sendQuestaddFriendsMsg();
    void sendQuestAddAllFriendsMsg();
    void onshowtoAdd(rt::Event& e);

    // ---- the relation handler's calls ----
    // Shows the recommendations; their names are added to name_lst.
    void Rec_Lst(const Results& results);
    // A friend addition succeeded; the window has nothing to change.
    void Rec_AddFriends(const std::shared_ptr<MsgDef::stRelationAddRet>& msg);

    std::shared_ptr<component::K3Edit> txtlab;
    // The panel of the cards, new for every answer.
    std::shared_ptr<component::K3Panel> f_view;
    // The last tapped card's data: f_only (id) and name.
    rt::Value cur_friendsObj;
    // Every recommended name of this window's life, in arrival order.
    std::vector<std::string> name_lst;

private:
    static void sendAdd(const std::string& name);
};

}  // namespace ui::friend_
