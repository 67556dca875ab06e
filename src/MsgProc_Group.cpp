/*
 * Turns the server's team messages into notices, HUD alert icons and changes of the team dialog.
 * ProcessMsg passes a message number and its bytes to the team table, and each handler decodes the
 * bytes with its own class. Handlers that depend on who is meant compare a name or an 8-byte id
 * with the player's own, so the main player must exist by then. Join requests and invitations only
 * raise an icon, while an offered captaincy is answered directly.
 */
#include "MsgProc_Group.h"

#include <cstdlib>
#include <string>

#include "Game.h"
#include "Kelb_Main.h"
#include "network/MessageTables.h"
#include "network/ResultCode.h"
#include "starling/utils/BaseFunctions.h"
#include "starling/utils/BdfManager.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"
#include "ui/control.h"
#include "ui/team/MsgDef/TeamAgreeInviteEnDecoder.h"
#include "ui/team/MsgDef/TeamAgreeJoinDecoder.h"
#include "ui/team/MsgDef/TeamAgreeJoinEncoder.h"
#include "ui/team/MsgDef/TeamBaseInfoDecoder.h"
#include "ui/team/MsgDef/TeamBuildDecoder.h"
#include "ui/team/MsgDef/TeamChangeCaptainEnDecoder.h"
#include "ui/team/MsgDef/TeamInfomationDecoder.h"
#include "ui/team/MsgDef/TeamInviteEnDecoder.h"
#include "ui/team/MsgDef/TeamInviteMasterDecoder.h"
#include "ui/team/MsgDef/TeamInvitePlayerDecoder.h"
#include "ui/team/MsgDef/TeamKickoutDecoder.h"
#include "ui/team/MsgDef/TeamQuitDecoder.h"
#include "ui/team/MsgDef/TeamReplyCaptainEnDecoder.h"
#include "ui/team/MsgDef/UpdateAvaterLocationDecoder.h"
#include "ui/team/MsgDef/stGlobalPlayerGroupChange.h"
#include "ui/team/TeamStaticOp.h"
#include "ui/team/TeammDialog.h"

namespace {

using namespace ui::team;
using namespace ui::team::MsgDef;
using starling::utils::BdfManager;

// A team notice, shown again on every repeat.
void notice(const std::string& text) { ui::tipmsg::setServerGlobalStringMsg(text, 6, nullptr); }

// Text n of "teambeadd" with the name filled in.
void nameNotice(int n, const std::string& name) {
    const rt::Value values[] = {name};
    ui::tipmsg::setServerGlobalStringMsg(BdfManager::globalText("teambeadd", n), 6, nullptr,
                                         values);
}

// A non-zero code below 20 shows its text of "teamsystemecode". Answers whether the code is 0.
bool succeeded(int code) {
    // Code 5 shows text 5; code 25 shows nothing, yet both answer false, so a caller must not take
    // silence for success.
    if (code != 0 && code < 20) notice(BdfManager::globalText("teamsystemecode", code));
    return code == 0;
}

// The result code of an answer of class M.
template <class M>
int resultOf(const std::shared_ptr<rt::ByteArray>& pbuf) {
    M msg(pbuf);
    return network::resultCode(msg, "btErrorCode");
}

const std::string& ownName() { return Game::mainPlayer()->m_szName(); }

// Whether the 8 id bytes of the field are the player's own id.
bool isOwnId(network::StructBase& msg, const char* field) {
    // The id is compared as text with the stored text form, so no digits are lost to a number
    // type.
    return starling::utils::BaseFunctions::ReadInt64Str2(msg.GetValue(field).asBytes()) ==
           Kelb_Main::dwUserOnlyId2;
}

// The data an alert icon carries: the other player's name under "name1".
std::shared_ptr<rt::DynamicObject> request(const std::string& name) {
    auto data = rt::DynamicObject::make();
    data->set("name1", name);
    return data;
}

}  // namespace

using Pbuf = std::shared_ptr<rt::ByteArray>;

void MsgProc_Group::ProcessMsg(int ncmd, const Pbuf& pbuf) {
    network::MessageTables::team().dispatch(ncmd, pbuf);
}

void MsgProc_Group::onBuild(const Pbuf& pbuf) {
    auto msg = std::make_shared<TeamBuildDecoder>(pbuf);
    const int code = network::resultCode(*msg, "btErrorCode");
    // The early return also skips CreateHandle, so nothing is done for a team that does not exist.
    if (code != 0) {
        notice("创建失败，errorid:" + std::to_string(code));
        // The invitation waiting for the team stays for the role's next team (the session's
        // end clears it).
        return;
    }
    // The dialog takes in the new team before CreateHandle deals with what was waiting for it.
    TeammDialog::getme()->Rec_createFun(msg);
    TeamStaticOp::CreateHandle();
}

// One message serves both sides. The captain sees text 3 with the name of the new member, the new
// member sees text 0 with the captain's name, and anyone else sees nothing.
void MsgProc_Group::onAgreeJoin(const Pbuf& pbuf) {
    TeamAgreeJoinDecoder msg(pbuf);
    const std::string master = msg.GetValue("szMasterName").toString();
    const std::string name = msg.GetValue("szName").toString();
    if (master == ownName()) {
        nameNotice(3, name);
    } else if (name == ownName()) {
        nameNotice(0, master);
    }
}

void MsgProc_Group::onKickout(const Pbuf& pbuf) {
    TeamKickoutDecoder msg(pbuf);
    // The dialog is given 0 when the player himself was removed and 99 when it was someone else.
    TeammDialog::getme()->be_delet(isOwnId(msg, "dwKickOutOnlyId") ? 0 : 99);
}

void MsgProc_Group::onInfomation(const Pbuf& pbuf) {
    TeamInfomationDecoder msg(pbuf);
    TeammDialog::getme()->Rec_myteamLst(msg.Members, msg.MasterId(), msg.GetValue("dwGroupId").toInt());
}

void MsgProc_Group::onAgreeInvite(const Pbuf& pbuf) {
    TeamAgreeInviteEnDecoder msg(pbuf);
    const std::string master = msg.GetValue("szMasterName").toString();
    // The captain gets no notice here; text 0 is meant for those who join his team.
    if (master != ownName()) nameNotice(0, master);
}

void MsgProc_Group::onQuit(const Pbuf& pbuf) {
    TeamQuitDecoder msg(pbuf);
    TeammDialog::getme()->Rec_LeaveComplete(isOwnId(msg, "dwLeaveOnlyId"));
}

void MsgProc_Group::onJoinRequest(const Pbuf& pbuf) {
    TeamAgreeJoinEncoder msg(pbuf);
    // Icon kind 3 is a request to join and kind 2, in onInvite, an invitation. Nothing is answered
    // at this point.
    ui::control::getme()->addAlerticon(3, request(msg.GetValue("szName").toString()));
}

void MsgProc_Group::onInvite(const Pbuf& pbuf) {
    TeamInviteEnDecoder msg(pbuf);
    ui::control::getme()->addAlerticon(2, request(msg.GetValue("szName").toString()));
}

void MsgProc_Group::onChangeCaptain(const Pbuf& pbuf) {
    // The captaincy offered to the player is taken at once, without asking.
    TeamChangeCaptainEnDecoder msg(pbuf);
    const std::string name = msg.GetValue("szName").toString();
    // Built without a buffer, as this one is filled and sent rather than read.
    auto reply = std::make_shared<TeamReplyCaptainEnDecoder>();
    reply->SetValue("szName", name);
    // Both name fields of the reply carry the name from the offer.
    reply->SetValue("szMasterName", name);
    reply->SetValue("boAllow", true);
    reply->send();
    reply->Clear();
}

void MsgProc_Group::onBaseInfo(const Pbuf& pbuf) {
    TeamBaseInfoDecoder msg(pbuf);
    // A refusal has shown its notice by now, and the stored group type stays unchanged.
    if (!succeeded(network::resultCode(msg, "btErrorCode"))) return;
    const int type = msg.GetValue("btType").toInt();
    Game::mainPlayer()->m_nGroupType = type;
    // The type is kept on the player in any case; the dialog is told only when it already exists.
    if (TeammDialog::instance()) TeammDialog::getme()->Rec_setTypeSccess(type);
}

void MsgProc_Group::onInviteMaster(const Pbuf& pbuf) {
    // Called for the notice alone; success needs no further step, so the answer is dropped.
    // onInvitePlayer works the same way.
    succeeded(resultOf<TeamInviteMasterDecoder>(pbuf));
}

void MsgProc_Group::onInvitePlayer(const Pbuf& pbuf) {
    succeeded(resultOf<TeamInvitePlayerDecoder>(pbuf));
}

void MsgProc_Group::onGroupChange(const Pbuf& pbuf) {
    stGlobalPlayerGroupChange msg(pbuf);
    // Group id 0 means the player is in no group any more. Other ids show nothing.
    if (msg.GetValue("dwGroupId").toInt() == 0) notice("离开队伍");
}
