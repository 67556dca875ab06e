// The creature family's branches about the session and the own character's own matters: the
// change of game server, the ban, the level-up, guild points, the forced logout, pets, the PK
// mode, magic actions and tips.
#include <algorithm>
#include <string>
#include <vector>

#include "CreatureManager.h"
#include "Game.h"
#include "Kelb_Main.h"
#include "MsgDefines/AvatarMsgs/AvatarguildgongxianDecoder.h"
#include "MsgDefines/AvatarMsgs/AvatorMagicDecoder.h"
#include "MsgDefines/AvatarMsgs/GradeUpDecoder.h"
#include "MsgDefines/AvatarMsgs/LoginBanPlayer.h"
#include "MsgDefines/AvatarMsgs/stChangeGameSvrCmd.h"
#include "MsgDefines/AvatarMsgs/stCretPetDie.h"
#include "MsgDefines/AvatarMsgs/stCretPkModelEnDecoder.h"
#include "MsgDefines/AvatarMsgs/stTipMsg.h"
#include "MsgProc_Cret.h"
#include "anes/deviceInfo/deviceInfo.h"
#include "component/K3UIManager.h"
#include "creatures/MainPlayer.h"
#include "creatures/enumCreature.h"
#include "magicsystem/MagicManager.h"
#include "mydb_gamecfg.h"
#include "network/StructBase.h"
#include "network/TcpSock.h"
#include "rt/Convert.h"
#include "rt/Date.h"
#include "rt/Log.h"
#include "rt/Text.h"
#include "rt/TimerQueue.h"
#include "sdk/ljSdk.h"
#include "starling/utils/BaseFunctions.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/ReplyFields.h"
#include "starling/utils/SystemUtil.h"
#include "starling/utils/sprintf.h"
#include "ui/active/activeDialog.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/expaddedialog.h"
#include "ui/guild/guildDialog.h"
#include "ui/herosummon/herosummondialog.h"
#include "ui/lua/LuaScript.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace {

using namespace MsgDefines::AvatarMsgs;
using creatures::BaseCreature;
using starling::utils::BaseFunctions;
using starling::utils::BdfManager;

// int() of a text, as the game converts one.
int intOf(const std::string& text) { return starling::utils::ReplyFields::read32(text); }

// The hero pets by base id: 60011 to 60015 are slots 1 to 5; 0 for any other pet.
int heroPetSlot(uint32_t baseId) { return baseId >= 60011 && baseId <= 60015 ? static_cast<int>(baseId - 60010) : 0; }

}  // namespace

// Moves the connection to another game server. The old socket is closed and its buffer cleared
// before the new address is dialled, and the cross-server fields in Kelb_Main are refreshed from
// the same message. The message is cleared last because each step still reads from it.
void MsgProc_Cret::onChangeServer(const std::shared_ptr<rt::ByteArray>& pbuf) {
    stChangeGameSvrCmd m(pbuf);
    Kelb_Main::gamesvr_id_type = m.GetValue("gamesvr_id_type").toInt();
    const auto& sock = network::TcpSock::getMe();
    try {
        sock->close();
    } catch (const std::exception&) {
        // A socket that fails to close is replaced by the connection below all the same.
    }
    // Runs between the close and the connect, so what was buffered from the old server is gone
    // before the new connection starts.
    sock->ClearBuff();
    std::string host = m.GetValue("szTGWip").toString();
    // The text address wins; the binary ip field is converted only when szTGWip is empty.
    if (host.empty()) host = BaseFunctions::inttoip(m.GetValue("ip").asBytes());
    sock->ConnectServer(host, m.port());
    const uint32_t zone = m.GetUint("dwTrueZoneid");
    // A zone of 0 means the message names none, so the stored id stays as it was. The id is kept
    // as text: 12 becomes "12".
    if (zone > 0) Kelb_Main::nTrueZoneid = std::to_string(zone);
    // Written on each change of server, so a type other than 1 also resets a flag left by an
    // earlier change.
    Kelb_Main::m_boChangeZone = m.GetValue("changesvr_type").toInt() == 1;
    // An empty account leaves the stored one in place, and the name below is treated the same way.
    if (std::string account = m.GetValue("szAccount").toString(); !account.empty()) {
        Kelb_Main::szCrossSvrAccount = std::move(account);
    }
    if (std::string name = m.GetValue("szName").toString(); !name.empty()) Kelb_Main::szName = std::move(name);
    // The own character may not exist yet at this point, hence the test before its buffs are
    // dropped.
    if (const auto& p = Game::_mainPlayer()) p->m_BuffMap->clear();
    rt::trace("ChangeServer");
    m.Clear();
}

void MsgProc_Cret::onBan(const std::shared_ptr<rt::ByteArray>& pbuf) {
    LoginBanPlayer m(pbuf);
    const uint32_t t = m.GetUint("dwBanTime");
    // The ban time is in seconds, while the date takes milliseconds.
    const rt::Date d(static_cast<double>(t) * 1000);
    // The month counts from 0, so 1 is added. Nothing is padded: five minutes and three seconds
    // past nine reads "9:5:3".
    const std::string when = std::to_string(d.fullYear()) + "/" + std::to_string(d.month() + 1) + "/" +
                             std::to_string(d.date()) + " " + std::to_string(d.hours()) + ":" +
                             std::to_string(d.minutes()) + ":" + std::to_string(d.seconds());
    // A time of 0 shows no dialog and leaves the reconnect flag alone.
    if (t > 0) {
        // Set at once, not with the dialog a second later, so the flag already holds during the
        // wait.
        ui::control::getme()->wh_no_reconnect = true;
        const std::string title = starling::utils::sprintf(BdfManager::globalText("system", 247), rt::Value(when));
        const std::string button = BdfManager::globalText("system", 8);
        // The timer fires after this method has returned, so the texts are captured by value and
        // nothing in the callback refers to the message.
        rt::setTimeout([title, button] { ui::alertdialogmanager::setAlertDialog(nullptr, title, button); }, 1000);
    }
    m.Clear();
}

// Any creature's level-up arrives here. Its level is stored in every case where the creature is
// known; the effect, the experience, the HUD and the script requests that follow are for the own
// character alone.
void MsgProc_Cret::onGradeUp(const std::shared_ptr<rt::ByteArray>& pbuf) {
    GradeUpDecoder m(pbuf);
    const auto c = creatureOf(m, "dwTempId");
    const auto& p = Game::_mainPlayer();
    if (!c) {
        m.Clear();
        return;
    }
    c->set_m_nLevel(m.GetInt("dwLevel"));
    const int level = c->m_nLevel();
    if (!isOwn(c)) {
        m.Clear();
        return;
    }
    using ui::lua::LuaScript;
    p->m_boIsUpLevel = true;
    p->SetMotionState(creatures::enumCreature::STATE_MAGIC, 10000);
    magicsystem::MagicManager::getme()->CreateMagic(10000, p->m_strTmpID(), p->m_strTmpID(), 0, 0, p->DrawX(),
                                                    p->DrawY(), 0);
    auto& ab = *p->baseability;
    // Both experience values go into the base ability record before the branch below, because the
    // paused case reads them back from that record.
    ab.SetValue("i64NowExp", m.GetValue("i64LeftExp"));
    ab.SetValue("i64MaxExp", m.GetValue("i64MaxExp"));
    const auto& hud = ui::control::getme();
    // While the experience bar is paused the new values go to the experience dialog, otherwise the
    // HUD redraws them. onExperience makes the same choice.
    if (ui::control::m_boExpbloodpause) {
        ui::expaddedialog::getme()->setUpExp(BaseFunctions::ReadInt64(ab.GetValue("i64NowExp").asBytes()),
                                             BaseFunctions::ReadInt64(ab.GetValue("i64MaxExp").asBytes()));
    } else {
        hud->setMyBaseAbility();
    }
    LuaScript::refreshTravelKey();
    hud->m_cQuestPanel->lvlChange(level);
    hud->lvlupCheckBagEqStrong(level);
    LuaScript::sendLuaPack("shifouyoujianglingqu", "control`21,1");
    if (auto act = ui::active::activeDialog::instance(); act && act->visible()) act->refreshReccycle();
    // The level that triggers this request is text 0 of "recycleAct", converted to a number, so it
    // is set by the text table and not here.
    if (level == intOf(BdfManager::globalText("recycleAct", 0))) LuaScript::sendLuaPack("huishouandhuoyudu", "control`34");
    const auto& open = hud->openBtnindexLst;
    // The request is sent only while button "23" is in the HUD's list of open buttons.
    if (std::find(open.begin(), open.end(), "23") != open.end()) {
        LuaScript::sendLuaPack("kaifuqingdian_kelingqujiangli", "");
    }
    // This and the next test are for equality: level 73 sends the request, 72 and 74 do not.
    if (level == 73) LuaScript::sendLuaPack("youliquest_huoquhuanshu", "control`30");
    if (level == 66) LuaScript::sendLuaPack("wakuangnumget", "control`28");
    hud->setcomingsoon(level);
    LuaScript::sendLuaPack("getonlineinfo", "levelUp-" + std::to_string(level));
    // Only the level is captured, as the message is cleared long before the two seconds are over.
    rt::setTimeout([level] { reportLevelUp(level); }, 2000);
    m.Clear();
}

// Hands the new level to the two role records, one of the sdk and one of the device information.
// Both setExtRoleData calls take no arguments, so the fields must be set on the shared records
// before them.
void MsgProc_Cret::reportLevelUp(int level) {
    const auto& lj = sdk::ljSdk::ljObj();
    lj->set("_id", "levelUp");
    lj->set("roleLevel", level);
    rt::trace("levelUp", level, lj->get("onLineDuration").toString(), lj->get("loginTimes").toString());
    sdk::ljSdk::setExtRoleData();
    const auto& role = anes::deviceInfo::deviceInfo::roleData();
    role->set("_id", "levelUp");
    role->set("roleLevel", level);
    anes::deviceInfo::deviceInfo::setExtRoleData();
}

void MsgProc_Cret::onGuildPoints(const std::shared_ptr<rt::ByteArray>& pbuf) {
    // The points message has the layout of the contribution message, which reads it.
    AvatarguildgongxianDecoder m(pbuf);
    // Stored even when the guild window is closed; only the redraw below depends on the window
    // being visible.
    Game::mainPlayer()->m_GuildJF = m.GetUint("dwJiFen");
    if (auto g = ui::guild::guildDialog::instance(); g && g->isVisible()) g->updateGuildJF();
    m.Clear();
}

void MsgProc_Cret::onForceOffline(const std::shared_ptr<rt::ByteArray>&) {
    // Comes before the return to the server selection, so that automatic reconnecting is already
    // off when it starts.
    ui::control::getme()->wh_no_reconnect = true;
    Kelb_Main::getme()->toSelectServer();
    rt::setTimeout(
        [] {
            // The sdk logout runs half a second after the return to the server selection, and is
            // left out on Windows.
            if (!starling::utils::SystemUtil::isWindows()) sdk::ljSdk::logout();
        },
        500);
}

// Serves a pet's death as well as its return: btLife 0 means dead, any other value alive.
void MsgProc_Cret::onPetDie(const std::shared_ptr<rt::ByteArray>& pbuf) {
    stCretPetDie m(pbuf);
    const uint32_t baseId = m.GetUint("dwPetBaseId");
    const int life = m.GetInt("btLife");
    const auto& p = Game::mainPlayer();
    // Base id 60013 gives slot 3, so a living pet is stored as 3 -> 60013. Id 60016 gives 0 and
    // takes the other branch, where all pets outside the five ids share one flag.
    if (const int slot = heroPetSlot(baseId)) {
        if (life == 0) {
            p->m_LivePets->remove(slot);
        } else {
            p->m_LivePets->put(slot, baseId);
        }
        // The window is told after the map has changed; a dead pet is passed as slot 0.
        if (auto d = ui::herosummon::herosummondialog::instance(); d && d->visible()) d->showUseType(life == 0 ? 0 : slot);
    } else {
        p->m_myPetLife = life != 0;
    }
    m.Clear();
}

void MsgProc_Cret::onPkModel(const std::shared_ptr<rt::ByteArray>& pbuf) {
    stCretPkModelEnDecoder m(pbuf);
    const auto& p = Game::mainPlayer();
    // onBaseAbility writes the same member and also passes it to the HUD; keep both places in
    // step.
    p->m_nPKModel = m.GetInt("btPkModel");
    ui::control::getme()->setPkModel(p->m_nPKModel);
    m.Clear();
}

// The message comes from getMsg and must go back through putMsg exactly once. The own character's
// message and one for an unknown creature are returned here; one for another creature is queued on
// it.
void MsgProc_Cret::onMagic(const std::shared_ptr<rt::ByteArray>& pbuf) {
    auto m = network::StructBase::getMsg<AvatorMagicDecoder>(pbuf);
    const auto c = creatureOf(*m, "dwTempId");
    if (isOwn(c)) {
        const int id = m->GetInt("nMagicId");
        // The table key is the magic id with "_1" appended: id 205 is looked up as "205_1". An id
        // without such an entry shows no error.
        if (mydb_gamecfg::mydb_magic_map_get(std::to_string(id) + "_1")) {
            if (m->GetInt("btErrorCode") == 2) {
                ui::tipmsg::setServerGlobalStringMsg(BdfManager::globalText("magicerror", 2), 6, nullptr);
            }
        }
        network::StructBase::putMsg(m);
        return;
    }
    if (c) {
        // No putMsg on this path: the queue now holds the message, and returning it here would let
        // it be reused while still waiting.
        c->pushDelayMsg(m);
        return;
    }
    network::StructBase::putMsg(m);
}

void MsgProc_Cret::onTip(const std::shared_ptr<rt::ByteArray>& pbuf) {
    stTipMsg m(pbuf);
    const std::vector<std::string> fields = rt::split(m.strmsg, "`");
    // A text with fewer parts gives empty fields instead of reading past the end of the list.
    auto field = [&](size_t i) { return i < fields.size() ? fields[i] : std::string(); };
    std::shared_ptr<component::K3Dialog> dialog;
    if (!field(0).empty()) dialog = component::K3UIManager::creategetmeDialog(field(0));
    // The parts are dialog name, place and text. "`6`Hello" creates no dialog and shows "Hello" at
    // place 6; a text of "0" shows no tip, though a dialog named in part 0 has already been
    // created.
    if (field(2) != "0") ui::tipmsg::setServerGlobalStringMsg(field(2), intOf(field(1)), dialog);
    m.Clear();
}
