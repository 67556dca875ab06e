/*
 * Asks for recommended players once the layout is loaded, shows them as a grid of cards, and sends
 * friend requests for one card, for all names or for a typed name. Rec_Lst takes the results and
 * feeds both name_lst, which the add-all button walks, and showFriendsLst, which builds the cards.
 * A card's callback stores its data in cur_friendsObj, from which the single-add paths take the
 * name.
 */
#include "ui/friend/addfriendsDialog.h"

#include "component/K3Button.h"
#include "component/K3Edit.h"
#include "component/K3Panel.h"
#include "component/K3TouchSheet.h"
#include "rt/DynamicObject.h"
#include "ui/friend/MsgDef/stRelationAdd.h"
#include "ui/friend/MsgDef/stRelationAdvertiseFriend.h"
#include "ui/friend/friendsIcon.h"

namespace ui::friend_ {

namespace {

// Control ids, which must match those in the layout.
constexpr int kSingle = 8;
constexpr int kAll = 9;
constexpr int kSheet = 16;
constexpr int kCardTemplate = 19;
constexpr int kByName = 25;
constexpr int kName = 26;

}  // namespace

addfriendsDialog::addfriendsDialog()
    : SingletonDialog("Addfriendsdialog", kFromLayout), cur_friendsObj(rt::DynamicObject::make()) {}

void addfriendsDialog::LoadokInit() {
    SingletonDialog::LoadokInit();
    for (int id : {kSingle, kAll, kByName}) requireControl<component::K3Button>(id, "button");
    requireControl<component::K3TouchSheet>(kSheet, "touch sheet");
    requireControl<component::K3Panel>(kCardTemplate, "panel");
    txtlab = requireControl<component::K3Edit>(kName, "edit");
    getButton(kAll)->addActionListener(rt::fn(this, &addfriendsDialog::onAddAll));
    getButton(kSingle)->addActionListener(rt::fn(this, &addfriendsDialog::onAddSingle));
    // Hidden from the start; a card's callback sends the same request without it.
    getButton(kSingle)->setVisible(false);
    getButton(kByName)->addActionListener(rt::fn(this, &addfriendsDialog::onshowtoAdd));
    // Sent last, when the controls that will show the answer have been found.
    sendQuestFriendsLstMsg();
}

void addfriendsDialog::onClose() { addfriendsDialog::getme()->Close(); }

void addfriendsDialog::Rec_Lst(const Results& results) {
    for (const auto& r : results)
        if (r) name_lst.push_back(r->GetValue("szName").toString());
    // Runs after the names are stored, so add-all has them even if no card can be drawn.
    showFriendsLst(results);
}

void addfriendsDialog::Rec_AddFriends(const std::shared_ptr<MsgDef::stRelationAddRet>& /*msg*/) {}

void addfriendsDialog::showFriendsLst(const Results& results) {
    const auto sheet = getTouchSheet(kSheet);
    const auto tpl = getPanel(kCardTemplate);
    if (!sheet || !tpl) return;  // not laid out yet: the names are kept
    sheet->Clear(true);
    f_view = std::make_shared<component::K3Panel>();
    for (size_t i = 0; i < results.size(); ++i) {
        if (!results[i]) continue;
        auto card = friendsIcon::make(tpl, 1);
        card->setInfo(*results[i]);
        // The index gives column and row: with 2 columns, result 3 would go to column 1, row 1. A
        // null result is skipped but still uses up its cell.
        card->setX(static_cast<double>((i % kColumns) * kCardWidth));
        card->setY(static_cast<double>((i / kColumns) * kCardHeight));
        card->handle = rt::fn(this, &addfriendsDialog::selctFriendsHandle);
        f_view->addChild(card);
    }
    sheet->addChild(f_view);
    sheet->setStyle(2);
    sheet->setCross(false);
}

void addfriendsDialog::selctFriendsHandle(const rt::Value& data) {
    // Must be stored before the send, which reads the name from it.
    cur_friendsObj = data;
    sendQuestaddFriendsMsg();
}

void addfriendsDialog::sendQuestFriendsLstMsg() {
    MsgDef::stRelationAdvertiseFriend m;
    m.send();
    m.Clear();
}

void addfriendsDialog::sendAdd(const std::string& name) {
    MsgDef::stRelationAdd m;
    m.SetValue("btType", 0);
    m.SetValue("szName", name);
    m.send();
    m.Clear();
}

void addfriendsDialog::sendQuestaddFriendsMsg() { sendAdd(cur_friendsObj["name"].toString()); }

void addfriendsDialog::onAddSingle(rt::Event&) { sendAdd(cur_friendsObj["name"].toString()); }

void addfriendsDialog::onAddAll(rt::Event&) { sendQuestAddAllFriendsMsg(); }

void addfriendsDialog::sendQuestAddAllFriendsMsg() {
    // One message, filled and sent once for each name.
    MsgDef::stRelationAdd m;
    // Set once, as the loop changes just the name. With no names stored, nothing is sent.
    m.SetValue("btType", 0);
    for (const auto& name : name_lst) {
        m.SetValue("szName", name);
        m.send();
    }
    m.Clear();
}

void addfriendsDialog::onshowtoAdd(rt::Event&) {
    // The typed text goes as it is: the server judges the name.
    sendAdd(txtlab ? txtlab->text() : std::string());
}

}  // namespace ui::friend_
