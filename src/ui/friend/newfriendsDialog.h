// The friends dialog: the player's friends, blacklist and enemies. Only what the relation
// handler calls is here so far: the singleton, the relation list it shows and the refresh after
// a removal. The pages, rows and buttons join with the dialog's layout; until then the list it
// was handed is kept as data.
#pragma once

#include <memory>
#include <vector>

#include "component/SingletonDialog.h"
#include "ui/friend/MsgDef/stRelationDeleteRet.h"
#include "ui/friend/StructDef/stRelationInfo.h"

namespace ui::friend_ {

class newfriendsDialog : public component::SingletonDialog<newfriendsDialog> {
public:
    newfriendsDialog() : SingletonDialog("newfriendsDialog") {}
    std::string className() const override { return "ui.friend::newfriendsDialog"; }

    using RelationList = std::vector<std::shared_ptr<StructDef::stRelationInfo>>;

    // Asks the server for the blacklist (stRelationGetList of the blacklist kind).
    static void sendQuestBlackLstMsg();

    // Shows a received relation list in place of the one shown.
    void Rec_Lst(const RelationList& list);
    // A removal succeeded: the list shown is asked for again (the message is not read).
    void Rec_DelFriends(const std::shared_ptr<MsgDef::stRelationDeleteRet>& msg);

    // The list shown.
    const RelationList& friendsLst() const { return m_friendsLst; }
    // The list kind of the page shown (a relation handler list kind).
    int curshowtype = 0;
    // Set by a removal until the list of the page shown arrives again.
    bool m_listOutOfDate = false;

private:
    void setFriendsLst(const RelationList& list);

    RelationList m_friendsLst;
};

}  // namespace ui::friend_
