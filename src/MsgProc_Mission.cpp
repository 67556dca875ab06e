/*
 * Passes quest messages from the family's table to the tracker, the talk window or the quest
 * windows. A reaction decodes its message, hands the values on within the call and releases the
 * message afterwards. Script data differs twice: its decoder is borrowed from the StructBase pool
 * and must go back there, and its text is run as a command.
 */
#include "MsgProc_Mission.h"

#include "network/MessageTables.h"
#include "network/StructBase.h"
#include "questMsg/MsgDef/TalkWithNPCDecoder.h"
#include "questMsg/MsgDef/stQuestCreate.h"
#include "questMsg/MsgDef/stQuestDoing.h"
#include "questMsg/MsgDef/stQuestFinish.h"
#include "questMsg/MsgDef/stQuestLogin.h"
#include "questMsg/MsgDef/stQuestScriptDataDecoder.h"
#include "questMsg/MsgDef/stQuestSendQuestInfo.h"
#include "questMsg/npcdialog.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/randomStar/randomStarDialog.h"
#include "ui/randomStar/youlitaskdialog.h"

using namespace questMsg::MsgDef;

using Pbuf = std::shared_ptr<rt::ByteArray>;

void MsgProc_Mission::ProcessMsg(int ncmd, const Pbuf& pbuf) {
    network::MessageTables::quest().dispatch(ncmd, pbuf);
}

void MsgProc_Mission::onTalkWithNPC(const Pbuf& pbuf) {
    auto m = std::make_shared<TalkWithNPCDecoder>(pbuf);
    // A session without screens (no layout of the talk window) leaves the talk alone.
    if (const auto talk = questMsg::npcdialog::ifLaidOut())
        talk->addTalkText(m->GetValue("dwtmpid").toInt(), m->str, m->GetValue("dwscript").toInt());
    m->Clear();
}

void MsgProc_Mission::onScriptData(const Pbuf& pbuf) {
    auto m = network::StructBase::getMsg<stQuestScriptDataDecoder>(pbuf);
    // The message goes back to the pool however the command ends.
    try {
        const auto main = ui::control::getme();
        // Automatic walking starts only if the main screen's flag is set and the command contains
        // "findapath". It starts before the script runs, and the script runs in either case.
        if (main->luaAutoRoadfly && m->str.find("findapath") != std::string::npos) {
            main->StartautoRoad(0, m->str, 0);
        }
        ui::lua::LuaScript::script(m->str);
    } catch (...) {
        // Returned here and rethrown, so each path gives the message back exactly once.
        network::StructBase::putMsg(m);
        throw;
    }
    network::StructBase::putMsg(m);
}

void MsgProc_Mission::onQuestLogin(const Pbuf& pbuf) {
    auto m = std::make_shared<stQuestLogin>(pbuf);
    for (const auto& info : m->questinfos) {
        // Only types 1 and 5 bring their saved state along: a type 1 quest with queststatus 2 is
        // added with 2, a type 3 quest with 0.
        const bool showsState = info->questtype == 1 || info->questtype == 5;
        ui::control::getme()->addQuest(info, showsState ? info->queststatus : 0, false, 0);
    }
    m->Clear();
}

void MsgProc_Mission::onQuestFinish(const Pbuf& pbuf) {
    auto m = std::make_shared<stQuestFinish>(pbuf);
    ui::control::getme()->changeQuest(m->GetValue("id").toInt(), m->GetValue("queststatus").toInt(),
                                      "", "");
    m->Clear();
}

void MsgProc_Mission::onQuestCreate(const Pbuf& pbuf) {
    auto m = std::make_shared<stQuestCreate>(pbuf);
    ui::control::getme()->addQuest(m->info, 0, true, 3);
    m->Clear();
}

void MsgProc_Mission::onQuestInfo(const Pbuf& pbuf) {
    auto m = std::make_shared<stQuestSendQuestInfo>(pbuf);
    // Two quest types have a window for their details; another type is decoded and then dropped.
    if (m->info->questtype == questMsg::npcdialog::_RANDOMSTARQUEST_ID_) {
        if (const auto w = ui::randomStar::randomStarDialog::ifLaidOut()) w->setTaskInfo(m->info);
    } else if (m->info->questtype == questMsg::npcdialog::_YOULITASK_ID) {
        if (const auto w = ui::randomStar::youlitaskdialog::ifLaidOut()) w->setTaskInfo(m->info);
    }
    m->Clear();
}

void MsgProc_Mission::onQuestDoing(const Pbuf& pbuf) {
    auto m = std::make_shared<stQuestDoing>(pbuf);
    // Shares changeQuest with onQuestFinish, which passes empty strings where this one gives the
    // progress text and szKillID.
    ui::control::getme()->changeQuest(m->GetValue("id").toInt(), m->GetValue("queststatus").toInt(),
                                      m->str, m->GetValue("szKillID").toString());
    m->Clear();
}
