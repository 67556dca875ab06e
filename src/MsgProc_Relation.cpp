/*
 * Decodes the relation answers routed here by the family's table and turns them into floating
 * notices, calls on the two friends dialogs or a request icon. The answers to adding, deleting and
 * changing the add setting go through succeeded, which shows an error's text; for the first two it
 * also keeps a failed answer from the dialog. The friend list is the one answer whose window is
 * checked before decoding.
 */
#include "MsgProc_Relation.h"

#include <string>

#include "network/MessageTables.h"
#include "network/ResultCode.h"
#include "starling/utils/BdfManager.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"
#include "ui/control.h"
#include "ui/friend/MsgDef/stAdvertiseFriendRet.h"
#include "ui/friend/MsgDef/stRelationAddAnswerQuery.h"
#include "ui/friend/MsgDef/stRelationAddQuery.h"
#include "ui/friend/MsgDef/stRelationAddRet.h"
#include "ui/friend/MsgDef/stRelationDeleteRet.h"
#include "ui/friend/MsgDef/stRelationGetListRet.h"
#include "ui/friend/MsgDef/stRelationListDelete.h"
#include "ui/friend/MsgDef/stRelationLocationRet.h"
#include "ui/friend/MsgDef/stRelationRecordQuestRet.h"
#include "ui/friend/MsgDef/stRelationSearchFriendRet.h"
#include "ui/friend/MsgDef/stRelationSetAddFriendTypeRet.h"
#include "ui/friend/addfriendsDialog.h"
#include "ui/friend/newfriendsDialog.h"

namespace {

using namespace ui::friend_;
using namespace ui::friend_::MsgDef;

// A friend notice: text n of the section as a floating notice, shown again on every repeat.
void notice(const char* section, int n) {
    ui::tipmsg::setServerGlobalStringMsg(starling::utils::BdfManager::globalText(section, n), 6,
                                         nullptr);
}

// A non-zero error code shows its text of "friendsystem". Answers whether the code is 0.
bool succeeded(int code) {
    if (code != 0) notice("friendsystem", code);
    return code == 0;
}

// For answers that have no reaction beyond decoding; malformed data still throws.
template <class M>
void decodeAndDrop(const std::shared_ptr<rt::ByteArray>& pbuf) {
    M(pbuf).Clear();
}

}  // namespace

using Pbuf = std::shared_ptr<rt::ByteArray>;

void MsgProc_Relation::ProcessMsg(int ncmd, const Pbuf& pbuf) {
    network::MessageTables::relation().dispatch(ncmd, pbuf);
}

void MsgProc_Relation::onGetListRet(const Pbuf& pbuf) {
    // A list for a friends dialog that is closed or hidden is dropped undecoded.
    // A list for a window still loading its pictures on its way to the screen is its first one:
    // it is kept too.
    const auto dialog = newfriendsDialog::instance();
    if (!dialog || !(dialog->visible() || dialog->isloading())) return;
    stRelationGetListRet msg(pbuf);
    newfriendsDialog::getme()->Rec_Lst(msg.friendlist);
    msg.Clear();
}

void MsgProc_Relation::onAddRet(const Pbuf& pbuf) {
    auto msg = std::make_shared<stRelationAddRet>(pbuf);
    if (succeeded(network::resultCode(*msg, "btErrorCode"))) {
        if (const auto d = addfriendsDialog::ifLaidOut()) d->Rec_AddFriends(msg);
    }
}

void MsgProc_Relation::onDeleteRet(const Pbuf& pbuf) {
    // Held by a shared pointer because the dialog is given the message itself. It is cleared right
    // after the call, so Rec_DelFriends has to use its values before returning.
    auto msg = std::make_shared<stRelationDeleteRet>(pbuf);
    if (succeeded(network::resultCode(*msg, "btErrorCode"))) {
        if (const auto d = newfriendsDialog::ifLaidOut()) d->Rec_DelFriends(msg);
    }
    msg->Clear();
}

void MsgProc_Relation::onAddAnswerQuery(const Pbuf& pbuf) {
    stRelationAddAnswerQuery msg(pbuf);
    // Here 0 is a text of its own, not the sign of success: agreement shows text 0 of "addfriend",
    // refusal text 1. That is why the answer goes to notice and not through succeeded.
    notice("addfriend", msg.GetValue("boAgree").toBoolean() ? 0 : 1);
    msg.Clear();
}

void MsgProc_Relation::onListDelete(const Pbuf& pbuf) { decodeAndDrop<stRelationListDelete>(pbuf); }

void MsgProc_Relation::onSearchFriendRet(const Pbuf& pbuf) {
    decodeAndDrop<stRelationSearchFriendRet>(pbuf);
}

void MsgProc_Relation::onAdvertiseFriendRet(const Pbuf& pbuf) {
    stAdvertiseFriendRet msg(pbuf);
    if (const auto d = addfriendsDialog::ifLaidOut()) d->Rec_Lst(msg.results);
    msg.Clear();
}

void MsgProc_Relation::onRecordQuestRet(const Pbuf& pbuf) {
    decodeAndDrop<stRelationRecordQuestRet>(pbuf);
}

void MsgProc_Relation::onLocationRet(const Pbuf& pbuf) {
    stRelationLocationRet msg(pbuf);
    const int code = network::resultCode(msg, "btErrorCode");
    // Unlike succeeded, this shows a text for codes 1 and 19 only; a code such as 5 passes without
    // a notice.
    if (code == 19 || code == 1) {
        notice("friendsystem", code);
    } else if (code == 0) {
        msg.Clear();
    }
}

void MsgProc_Relation::onAddQuery(const Pbuf& pbuf) {
    stRelationAddQuery msg(pbuf);
    auto data = rt::DynamicObject::make();
    data->set("name1", msg.GetValue("szName").toString());
    // Kind 0 marks a friend request, with the asking player's name under "name1"; the guild
    // invitation uses kind 1 and adds "name2".
    ui::control::getme()->addAlerticon(0, data);
    msg.Clear();
}

void MsgProc_Relation::onSetAddFriendTypeRet(const Pbuf& pbuf) {
    stRelationSetAddFriendTypeRet msg(pbuf);
    // Called only for its notice, so the result is not used: an error shows its text, while a
    // successful change is silent.
    succeeded(msg.GetValue("btError").toInt());
    msg.Clear();
}
