/*
 * Turns the server's guild answers into calls on the guild windows and into updates of two stores
 * that outlive a message: the guild table and myguildTemData. ProcessMsg looks the id up in the
 * family's table, and the reaction found there builds a decoder on the message and hands on its
 * values, usually clearing it afterwards. Several reactions test for their window first, so that a
 * list with nowhere to go is not decoded; those that update the stores decode without a window.
 * Players' guild names are refreshed only after the guild table has been brought up to date.
 */
#include "MsgProc_Guild.h"

#include <string>

#include "CreatureManager.h"
#include "Game.h"
#include "component/SessionScope.h"
#include "creatures/MainPlayer.h"
#include "creatures/Player.h"
#include "network/MessageTables.h"
#include "rt/DynamicObject.h"
#include "rt/Error.h"
#include "starling/utils/BdfManager.h"
#include "ui/control.h"
#include "ui/guild/GuildEditDialog.h"
#include "ui/guild/MsgDef/stCreatGlobalGuild.h"
#include "ui/guild/MsgDef/stCreatGlobalGuildRet.h"
#include "ui/guild/MsgDef/stGlobalGuildAskJoinGuildRet.h"
#include "ui/guild/MsgDef/stGlobalGuildAskJoinGuildUserRet.h"
#include "ui/guild/MsgDef/stGlobalGuildChangeGuild.h"
#include "ui/guild/MsgDef/stGlobalGuildChangeNoticeRet.h"
#include "ui/guild/MsgDef/stGlobalGuildChangePowerLvlRet.h"
#include "ui/guild/MsgDef/stGlobalGuildCurGuildInfoRet.h"
#include "ui/guild/MsgDef/stGlobalGuildGameSvrGetGuildRet.h"
#include "ui/guild/MsgDef/stGlobalGuildGetAskJoinListRet.h"
#include "ui/guild/MsgDef/stGlobalGuildGetListRet.h"
#include "ui/guild/MsgDef/stGlobalGuildInviteInter.h"
#include "ui/guild/MsgDef/stGlobalGuildInviteInterRet.h"
#include "ui/guild/MsgDef/stGlobalGuildMasterRetAskJoin.h"
#include "ui/guild/MsgDef/stGlobalGuildMemberLeave.h"
#include "ui/guild/MsgDef/stGlobalGuildMemberListRet.h"
#include "ui/guild/MsgDef/stGlobalGuildSelfInfoRet.h"
#include "ui/guild/StructDef/stGSALLGuild.h"
#include "ui/guild/guild2Dialog.h"
#include "ui/guild/guildDialog.h"
#include "ui/guild/myguildTemData.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace {

using namespace ui::guild;
using namespace ui::guild::MsgDef;
using Pbuf = std::shared_ptr<rt::ByteArray>;

// Text n of "system" as the floating notice.
void notice(int n) {
    ui::tipmsg::setServerGlobalStringMsg(starling::utils::BdfManager::globalText("system", n), 6,
                                         nullptr);
}

bool anyGuildWindowOpen() { return guildDialog::instance() || guild2Dialog::instance(); }

bool guildDialogShown() {
    const auto d = guildDialog::instance();
    return d && d->visible();
}

// Throws while there is no main player, and what the caller did before stays done: onChangeGuild
// has by then already stored the new guild's id, name, level and money.
creatures::MainPlayer& mainPlayer() { return rt::deref(Game::_mainPlayer()); }

// The message is still decoded although nothing is handed on, so malformed data throws here too.
template <class M>
void decodeAndDrop(const Pbuf& pbuf) {
    M(pbuf).Clear();
}

}  // namespace

void MsgProc_Guild::ProcessMsg(int ncmd, const Pbuf& pbuf) {
    network::MessageTables::guild().dispatch(ncmd, pbuf);
}

const std::shared_ptr<starling::utils::HashMap>& MsgProc_Guild::m_allGuildhash() {
    // Built on the first call and never replaced: a full list and the session reset both empty it
    // in place, so a pointer taken earlier goes on seeing the current guilds.
    static const auto table = std::make_shared<starling::utils::HashMap>();
    return table;
}

void MsgProc_Guild::onCreatGlobalGuild(const Pbuf& pbuf) {
    if (!anyGuildWindowOpen()) return;
    decodeAndDrop<stCreatGlobalGuild>(pbuf);
}

// One answer serves two requests, told apart by btOPType: 0 is the creation, 3 the name check.
// With code 0 the first ends in onCreateSuccess, the second in testHandle(true). Another type
// returns before the code is looked at, so it shows no notice even when it carries an error.
void MsgProc_Guild::onCreatGlobalGuildRet(const Pbuf& pbuf) {
    if (!anyGuildWindowOpen()) return;
    stCreatGlobalGuildRet msg(pbuf);
    const int op = msg.GetValue("btOPType").toInt();
    const int code = msg.GetValue("errorcode").toInt();
    msg.Clear();
    if (op != 0 && op != 3) return;
    // A refused creation is a refusal like a refused name check: it is not reported as made.
    if (code != 0) {
        notice(147);
    } else if (op == 0) {
        guild2Dialog::getme()->onCreateSuccess();
    } else {
        guild2Dialog::getme()->testHandle(true);
    }
}

void MsgProc_Guild::onGetListRet(const Pbuf& pbuf) {
    if (!anyGuildWindowOpen()) return;
    stGlobalGuildGetListRet msg(pbuf);
    const int pages = msg.GetValue("dwMaxPage").toInt();
    // Membership picks the window, not which of the two is open: guild id 0 sends the list to
    // guild2Dialog, another id to guildDialog. The guard above is met by either.
    if (mainPlayer().m_nGuildID != 0) {
        guildDialog::getme()->showGuildLst(msg.stZeroArray, pages);
    } else {
        guild2Dialog::getme()->showGuildLst(msg.stZeroArray, pages);
    }
    msg.Clear();
}

void MsgProc_Guild::onAskJoinGuildUserRet(const Pbuf& pbuf) {
    if (!guildDialog::instance()) return;
    stGlobalGuildAskJoinGuildUserRet msg(pbuf);
    guildDialog::getme()->showaskJoinLst(msg.stZeroArray, msg.GetValue("nPage").toInt(),
                                         msg.GetValue("nMaxPage").toInt());
    msg.Clear();
}

void MsgProc_Guild::onAskJoinGuildRet(const Pbuf& pbuf) {
    const auto dialog = guild2Dialog::instance();
    if (!dialog) return;
    stGlobalGuildAskJoinGuildRet msg(pbuf);
    if (dialog->visible() && msg.GetValue("btErrorCode").toInt() == 0) dialog->onJionsendSuccess();
    msg.Clear();
}

void MsgProc_Guild::onGetAskJoinListRet(const Pbuf& pbuf) {
    const auto dialog = guild2Dialog::instance();
    if (!dialog) return;
    stGlobalGuildGetAskJoinListRet msg(pbuf);
    dialog->ongetJionLstSuccess(msg.stZeroArray);
    msg.Clear();
}

void MsgProc_Guild::onMasterRetAskJoin(const Pbuf& pbuf) {
    decodeAndDrop<stGlobalGuildMasterRetAskJoin>(pbuf);
}

void MsgProc_Guild::onMemberLeave(const Pbuf& pbuf) { decodeAndDrop<stGlobalGuildMemberLeave>(pbuf); }

void MsgProc_Guild::onMemberListRet(const Pbuf& pbuf) {
    const auto dialog = guildDialog::instance();
    if (!dialog) return;
    stGlobalGuildMemberListRet msg(pbuf);
    dialog->showMemberlst(msg.stZeroArray);
    msg.Clear();
}

void MsgProc_Guild::onCurGuildInfoRet(const Pbuf& pbuf) {
    const auto dialog = guildDialog::instance();
    if (!dialog) return;
    stGlobalGuildCurGuildInfoRet msg(pbuf);
    dialog->setsingleGuildInfo(msg.guildinfo);
    msg.Clear();
}

void MsgProc_Guild::onChangePowerLvlRet(const Pbuf& pbuf) {
    const auto dialog = guildDialog::instance();
    if (!dialog) return;
    stGlobalGuildChangePowerLvlRet msg(pbuf);
    if (msg.GetValue("boChanged").toBoolean()) {
        auto obj = rt::DynamicObject::make();
        obj->set("p1", msg.GetValue("szMasterName").toString());
        obj->set("p2", msg.GetValue("szName").toString());
        obj->set("p3", msg.GetValue("dwPowerLvl").toInt());
        obj->set("p4", true);
        dialog->setPowerChange(obj);
    }
    msg.Clear();
}

void MsgProc_Guild::onGameSvrGetGuildRet(const Pbuf& pbuf) {
    // Decoded in full before the table changes: a malformed list leaves the table as it was.
    stGlobalGuildGameSvrGetGuildRet msg(pbuf);
    // The type combines two choices: 0 and 3 replace the table, 2 and 3 refresh the players'
    // names, and another value, such as 1, only merges. With guilds 5 and 9 in the table and 9 and
    // 12 in the message, type 2 leaves 5, 9 and 12, while type 3 leaves 9 and 12.
    const int type = msg.GetValue("btType").toInt();
    const auto& table = m_allGuildhash();
    if (type == 0 || type == 3) {
        for (const rt::Value& v : table->values()) {
            if (auto g = v.instanceAs<StructDef::stGSALLGuild>()) g->Clear();
        }
        table->clear();
    }
    for (const auto& g : msg.guilds) {
        // The table must not share records with the message, which is cleared below; the key is
        // read from the copy, so key and record agree.
        auto copy = std::make_shared<StructDef::stGSALLGuild>(g->data());
        table->put(rt::Value(copy->dwGuildId()), rt::Value(copy));
    }
    // Has to follow the loop above, because the names are looked up in the table. Creatures in the
    // list that are not a Player are skipped.
    if (type == 2 || type == 3) {
        for (const auto& c : *CreatureManager::processPlayers()) {
            if (auto p = std::dynamic_pointer_cast<creatures::Player>(c)) p->changeGuildName();
        }
    }
    msg.Clear();
    // Checked after every type of list: a visible guild window is cancelled once the player
    // belongs to no guild. The main player is needed only if the window exists.
    if (const auto dialog = guildDialog::instance()) {
        if (mainPlayer().getGuildID() == 0 && dialog->visible()) dialog->CancelHandle();
    }
}

void MsgProc_Guild::onInviteInter(const Pbuf& pbuf) {
    stGlobalGuildInviteInter msg(pbuf);
    const int error = msg.GetValue("nError").toInt();
    msg.Clear();
    // Errors 1, 2 and 3 show texts 148, 149 and 150; 0 and other codes stay silent.
    if (error >= 1 && error <= 3) notice(147 + error);
}

void MsgProc_Guild::onInviteInterRet(const Pbuf& pbuf) {
    stGlobalGuildInviteInterRet msg(pbuf);
    auto data = rt::DynamicObject::make();
    data->set("name1", msg.GetValue("szName").toString());
    data->set("name2", msg.GetValue("szGuildName").toString());
    // Kind 1 is the guild invitation; MsgProc_Relation raises kind 0 for a friend request.
    ui::control::getme()->addAlerticon(1, data);
}

void MsgProc_Guild::onChangeGuild(const Pbuf& pbuf) {
    stGlobalGuildChangeGuild msg(pbuf);
    const auto& gi = msg.guildSinfo;
    // The fields are unsigned on the wire and int in the store, so a value above 2147483647 turns
    // negative: 4294967295 is kept as -1.
    myguildTemData::myguildid = static_cast<int>(gi->GetUint("dwGuildId"));
    myguildTemData::myguildName = gi->GetValue("szGuildName").toString();
    myguildTemData::myguildlvl = static_cast<int>(gi->GetUint("dwGuildLevel"));
    myguildTemData::myguildmoney = static_cast<int>(gi->GetUint("dwCurExp"));
    auto& player = mainPlayer();
    // The guild power level is held twice, in the player and in myguildTemData. Write both
    // together, as here and in onSelfInfoRet, or they drift apart.
    player.m_nGuildMaster = static_cast<int>(gi->GetUint("dwPowerLeve"));
    myguildTemData::myguildpover = player.m_nGuildMaster;
    if (const auto dialog = guildDialog::instance()) dialog->setMyGuildInfo(gi);
    msg.Clear();
}

void MsgProc_Guild::onSelfInfoRet(const Pbuf& pbuf) {
    stGlobalGuildSelfInfoRet msg(pbuf);
    // Only a list of exactly one record is taken as the player's own; an empty or longer one
    // leaves the stored power level alone.
    if (msg.stZeroArray.size() == 1) {
        myguildTemData::myguildpover =
            static_cast<int>(msg.stZeroArray.front()->GetUint("dwGuildPowerLvl"));
        mainPlayer().m_nGuildMaster = myguildTemData::myguildpover;
    }
    msg.Clear();
}

void MsgProc_Guild::onChangeNoticeRet(const Pbuf& pbuf) {
    stGlobalGuildChangeNoticeRet msg(pbuf);
    if (msg.GetValue("btErrorCode").toInt() != 0 || !guildDialogShown()) return;
    // The text comes from myguildTemData, not from the answer, so it must hold the new notice
    // before the answer arrives.
    guildDialog::getme()->setGuildNotice(myguildTemData::myguildNotice);
    if (const auto editor = GuildEditDialog::instance()) editor->closeThis();
    notice(214);
}

namespace {

// The server's guild table: another server has its own, and sends it after the game login.
[[maybe_unused]] const bool kJoined = component::SessionScope::join(
    component::Lifetime::Session, "MsgProc_Guild guild table", [] {
        MsgProc_Guild::m_allGuildhash()->clear();
    });

}  // namespace
