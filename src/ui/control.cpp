/*
 * Shows the latency, queues other players' requests, arranges the screen for a map, tracks an
 * instance, probes the frame rate and drops the marks on function icons. A request passes a sender
 * check and a length limit into one of four lists, after which the alert icons are refreshed. A
 * map change first resets the elements and then applies the row's switches, so later switches can
 * override earlier ones; delayed side panels consult a shared record of what the last row wants.
 * Instance progress goes through that same arrangement before its window is filled.
 */
#include "ui/control.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "Game.h"
#include "Kelb_Main.h"
#include "component/K3ContentPanel.h"
#include "component/K3JoyStick.h"
#include "component/RecentList.h"
#include "MsgDefines/AvatarMsgs/stCretPkModelEnDecoder.h"
#include "creatures/MainPlayer.h"
#include "gamemap.h"
#include "mydb_gamecfg.h"
#include "rt/Clock.h"
#include "rt/Convert.h"
#include "rt/Text.h"
#include "rt/Settings.h"
#include "rt/TimerQueue.h"
#include "starling/events/Touch.h"
#include "starling/events/TouchEvent.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "StructDefines/stItemBase.h"
#include "ui/StrongEqManager.h"
#include "ui/active/ActRankInfoDialog.h"
#include "ui/active/active_duobaoinfo.h"
#include "ui/active/active_jianianhuainfo.h"
#include "ui/active/active_zhengfenginfo.h"
#include "ui/alertdialogmanager.h"
#include "ui/character/characterDialog.h"
#include "ui/copy/FBInfoDialog.h"
#include "ui/jialanshengdian/jialanshendianPanel.h"
#include "ui/sbk/KfyzFighting.h"
#include "ui/seafantasy/CanghaiDialog.h"
#include "ui/tongtiantar/weizhibossinfoDialog.h"
#include "ui/yanmoyu/YanmoYu.h"
#include "ui/lua/LuaScript.h"
#include "ui/skill/StructDef/stSkillLvl.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"

#include "ui/minimap/minimapDialog.h"
#include "ui/moshi/Moshi.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace ui {

// ---- the shell's calls ----

void control::pingCount(int nCont) {
    // Capped before it is kept or coloured, so 1500 is shown as 999 in red. The limits are
    // inclusive: 100 is still green and 200 still yellow.
    nCont = std::min(nCont, 999);
    m_nPingShown = nCont;
    if (nCont <= 100) {
        m_nPingColor = 0x00ff00;
        m_strPingIcon = "_1";
    } else if (nCont <= 200) {
        m_nPingColor = 0xffff00;
        m_strPingIcon = "_2";
    } else {
        m_nPingColor = 0xff0000;
        m_strPingIcon = "_3";
    }
    // The signal picture of the network kind in panel 361, the number in label 362.
    if (auto icon = getPanel(361)) icon->setBgImage(Kelb_Main::GamesignalStr + m_strPingIcon, "1", false);
    if (auto label = getLabel(362)) {
        label->setTextColor(m_nPingColor);
        label->setText(std::to_string(nCont));
    }
}

void control::hideBuffList() {
    if (auto list = getPanel(kBuffList)) list->setVisible(false);
}

void control::hideTipIcons() {
    for (const auto& icon : m_cTIPGroug)
        if (icon) icon->setVisible(false);
}

// ---- requests of other players ----

namespace {

std::string textOf(const control::Request& r, std::string_view key) {
    return r ? r->get(key).toString() : std::string();
}

// Whether the pending record p is a request of the same sender as data, matched on the keys.
bool sameSender(const control::Request& p, const control::Request& data,
                std::initializer_list<std::string_view> keys) {
    for (std::string_view k : keys) {
        const std::string v = textOf(p, k);
        // An empty name in the pending record fails the match, so records without a sender do not
        // replace one another.
        if (v.empty() || v != textOf(data, k)) return false;
    }
    return true;
}

// A new request at the end of a list: at most kMaxRequests wait, the oldest leaving first.
void queueRequest(std::vector<control::Request>& list, const control::Request& data) {
    // Trims to 49 before the append, so the list holds at most 50 afterwards; with 50 waiting,
    // just the oldest goes.
    if (list.size() >= control::kMaxRequests) list.erase(list.begin(), list.end() - (control::kMaxRequests - 1));
    list.push_back(data);
}

void replaceBySender(std::vector<control::Request>& list, const control::Request& data,
                     std::initializer_list<std::string_view> keys) {
    // Removing the sender's earlier record first frees its place, so a repeated request to a full
    // list pushes out nobody else's and moves to the end.
    std::erase_if(list, [&](const control::Request& p) { return sameSender(p, data, keys); });
    queueRequest(list, data);
}

}  // namespace

void control::addAlerticon(int type, const Request& data) {
    if (!data) return;
    switch (type) {
        case 0:
            addFriend(data);
            break;
        case 1:
            replaceBySender(guildinfos, data, {"name1", "name2"});
            break;
        case 2:
            replaceBySender(teaminviteinfos, data, {"name1"});
            break;
        case 3: {
            teaminviteinfos.clear();
            bool pending = false;
            // Unlike the other kinds, a repeated application leaves the pending record and its
            // place in the list alone.
            for (const Request& p : teamapplyinfos) pending = pending || sameSender(p, data, {"name1"});
            if (!pending) queueRequest(teamapplyinfos, data);
            break;
        }
        default:
            break;
    }
    // Reached for unknown types and blocked friend requests too; only a null record skips the
    // refresh.
    RefIconNums();
}

void control::addFriend(const Request& data) {
    const auto& settings = setting::MsgDef::stUserSettingsEndecoder::settinginfo();
    // Without loaded settings nothing is blocked. A direct call does not refresh the icons;
    // addAlerticon does that after it returns.
    if (settings && settings->boBlockFriendinvitation()) return;
    replaceBySender(friendsinfos, data, {"name1"});
}

// ---- end of the requests ----

// ---- quests, the travel display, the dialog cover and the open function keys ----

// ---- end of quests, travel display, cover and function keys ----


// ---- the screen on a new map ----

namespace {

bool switchOn(const rt::Value& row, const char* key) {
    const rt::Value v = row.get(key);
    return !v.isNullish() && looseEquals(v, rt::Value(1));
}

void showIf(const std::shared_ptr<component::K3Component>& c, bool on) {
    if (c) c->setVisible(on);
}

// Shows a window: built when absent, then visible.
template <class D>
std::shared_ptr<D> showWindow() {
    auto d = D::getme();
    d->setVisible(true);
    return d;
}

// Looks up the existing window with instance() instead of getme(), so closing does not build one
// first.
template <class D>
void closeIfOpen() {
    if (const auto d = D::instance()) d->Close();
}

// The side panels the last applied map row switches on (treasure-snatch, contest, carnival): a
// panel opened a second later is shown only while its switch is still on, so that a row applied
// just before leaving the map brings no panel back over the next one.
struct MapPanelsWanted {
    bool duobao = false;
    bool zhengfeng = false;
    bool jianianhua = false;
};
// One record shared by the delayed openers: showWindowLater takes a plain function pointer, so
// they cannot capture the state they must check.
MapPanelsWanted& mapPanelsWanted() {
    static MapPanelsWanted w;
    return w;
}

}  // namespace

void control::showWindowLater(void (*open)()) {
    // Once, a second later, also after a map change; an error shows the alert instead.
    rt::setTimeout(rt::fn(this, [open] {
        try {
            // Caught here because the opener runs from the timer, after showWindowLater has
            // returned, where its caller can no longer catch anything.
            open();
        } catch (const std::exception&) {
            const auto text = starling::utils::BdfManager::getGlobalString("system", 213);
            alertdialogmanager::setAlertDialog(nullptr, text ? *text : std::string());
        }
    }), kMapWindowDelayMs);
}

void control::special_mapUI_Fun(const rt::Value& given) {
    rt::Value data = given;
    if (data.isNullish()) {
        const auto map = gamemap::ins();
        data = mydb_gamecfg::mydb_getmapui_config_get(map ? map->m_nMapID : 0);
    }
    // Must come before the reset, which clears isCopy: a call without a row during an instance
    // leaves the whole screen as it is.
    if (data.isNullish() && isCopy) return;
    showIf(getPanel(kTaskPanel), true);
    if (auto top = getPanel(kTopIcons)) {
        top->setVisible(false);
        // Undoes the fixed place param20 gives the icon row; x is worked out again when a map row
        // applies.
        top->setY(0);
    }
    showIf(getPanel(kActivityPanel), true);
    showIf(getButton(kActivityBtn), true);
    showIf(getPanel(kSpecialMapPanel), false);
    const auto map = gamemap::getme();
    map->setHidePlayerName(false);
    map->setHidePlayerExploit(false);
    map->setHidePlayerGuild(false);
    map->setHidePlayerHeadTop(false);
    isDBQB = isCopy = isYZBQ = isMZRQ = isSGZC = isYMY = false;
    auto& wanted = mapPanelsWanted();
    // Cancels openers still waiting from the previous row. If one row wants the treasure panel and
    // half a second later a row without param3 applies, the first timer finds false and opens
    // nothing.
    wanted = {};
    // The map-bound panels go with their maps: on a map whose row does not use one (a town has
    // no row at all) an open panel closes; on a map that uses it the one already open stays with
    // its state. The rank window is left to the map change: the server opens it on maps whose
    // row does not name it too (the arena's war ranks).
    const auto uses = [&](std::initializer_list<const char*> keys) {
        // Without a row no key counts as used, so all six windows tested below close.
        if (data.isNullish()) return false;
        for (const char* key : keys)
            if (switchOn(data, key)) return true;
        return false;
    };
    if (!uses({"param8"})) closeIfOpen<copy::FBInfoDialog>();
    if (!uses({"param14", "param15"})) closeIfOpen<seafantasy::CanghaiDialog>();
    if (!uses({"param16"})) closeIfOpen<jialanshengdian::jialanshendianPanel>();
    if (!uses({"param18"})) closeIfOpen<yanmoyu::YanmoYu>();
    if (!uses({"param19"})) closeIfOpen<sbk::KfyzFighting>();
    if (!uses({"param20"})) closeIfOpen<tongtiantar::weizhibossinfoDialog>();
    if (data.isNullish()) {
        closeActiveWicket();
        return;
    }

    const std::string name = data.get("name").isNullish() ? "" : data.get("name").toString();
    if (switchOn(data, "param1")) {
        showIf(getPanel(kSpecialMapPanel), true);
        // Names are compared exactly and only under param1; a matching name without that switch
        // sets neither flag.
        if (name == "上古战场") isSGZC = true;
        for (const char* floor : {"炎魔一层", "炎魔二层", "炎魔三层", "炎魔四层", "炎魔五层"}) isYMY = isYMY || name == floor;
    }
    showIf(getPanel(kTopIcons), switchOn(data, "param2"));
    if (switchOn(data, "param3")) {
        map->setHidePlayerName(true);
        isDBQB = true;
        wanted.duobao = true;
        showWindowLater([] {
            if (mapPanelsWanted().duobao) showWindow<active::active_duobaoinfo>();
        });
    } else {
        closeIfOpen<active::active_duobaoinfo>();
    }
    if (switchOn(data, "param4")) {
        map->setHidePlayerName(true);
        isDBQB = true;
        wanted.zhengfeng = true;
        showWindowLater([] {
            if (mapPanelsWanted().zhengfeng) showWindow<active::active_zhengfenginfo>();
        });
    } else {
        closeIfOpen<active::active_zhengfenginfo>();
    }
    if (switchOn(data, "param5")) {
        wanted.jianianhua = true;
        // The panel asks for its time left once shown; the answer comes on its own route.
        showWindowLater([] {
            if (!mapPanelsWanted().jianianhua) return;
            showWindow<active::active_jianianhuainfo>();
            lua::LuaScript::sendLuaPack(active::active_jianianhuainfo::kTimeCall, active::active_jianianhuainfo::kTimeRoute, 1,
                                        false, false);
        });
    } else
        closeIfOpen<active::active_jianianhuainfo>();
    if (switchOn(data, "param6")) {
        isMZRQ = true;
        showWindow<active::ActRankInfoDialog>();
    }
    if (switchOn(data, "param7")) {
        isYZBQ = true;
        showWindow<active::ActRankInfoDialog>();
    }
    if (switchOn(data, "param8")) {
        isCopy = true;
        showWindow<copy::FBInfoDialog>()->setType(0);
    }
    // Here param9 and param10 can hide what the reset has just shown, so on a map with a row these
    // elements need their switch.
    showIf(getPanel(kActivityPanel), switchOn(data, "param9"));
    showIf(getButton(kActivityBtn), switchOn(data, "param9"));
    showIf(getPanel(kTaskPanel), switchOn(data, "param10"));
    // Compares text, not loosely as switchOn does: the value must read exactly "1".
    auto isOne = [&](const char* key) {
        const rt::Value v = data.get(key);
        return !v.isNullish() && v.toString() == "1";
    };
    map->setHidePlayerGuild(isOne("param11"));
    map->setHidePlayerExploit(isOne("param12"));
    map->setHidePlayerHeadTop(isOne("param13"));
    if (switchOn(data, "param14") || switchOn(data, "param15")) showWindow<seafantasy::CanghaiDialog>();
    if (switchOn(data, "param16")) showWindow<jialanshengdian::jialanshendianPanel>();
    if (switchOn(data, "param17")) {
        // The button needs a guild as well as the switch; the alliance panel is hidden in the
        // other branch but not shown in this one.
        const auto& mp = Game::mainPlayer();
        showIf(getButton(kAllianceBtn), mp && mp->m_nGuildID > 0);
    } else {
        showIf(getButton(kAllianceBtn), false);
        showIf(getPanel(kAlliancePanel), false);
    }
    if (switchOn(data, "param18")) showWindow<yanmoyu::YanmoYu>();
    if (switchOn(data, "param19")) showWindow<sbk::KfyzFighting>();
    const auto top = getPanel(kTopIcons);
    if (top) {
        const auto alliance = getButton(kAllianceBtn);
        const auto special = getPanel(kSpecialMapPanel);
        // Placed only after the alliance button and the special panel are decided, because both
        // change the result. With both visible the row is 174 wide at StageWidth - 442; with
        // neither, 86 wide at StageWidth - 258.
        top->setWidth(alliance && alliance->visible() ? 174 : 86);
        top->setX(Kelb_Main::StageWidth - top->width() - (special && special->visible() ? 268 : 172));
    }
    // What follows must come last: it overrides the place just computed for the top icons and the
    // activity panel that param9 may have shown.
    if (!switchOn(data, "param20")) return;
    const auto boss = showWindow<tongtiantar::weizhibossinfoDialog>();
    boss->setX(Kelb_Main::StageWidth - (boss->width() + 250));
    boss->setY(45);
    if (top) top->setPosition(1237, 99);
    showIf(getPanel(kActivityPanel), false);
}

void control::setCopy(const std::vector<std::string>& res) {
    onBack();
    // The layout comes before the progress, since applying the row can open the instance window
    // that is filled below. It runs even for an empty reply.
    special_mapUI_Fun(mydb_gamecfg::mydb_getmapui_config_get(0));
    if (res.empty()) return;
    // Missing fields read as empty text, so a short reply does not index past its end.
    const auto at = [&](size_t i) { return i < res.size() ? res[i] : std::string(); };
    const auto count = [](const std::string& t) { return rt::toInt32(rt::stringToNumber(t)); };
    // Field 3 counts what is left and field 4 the total: 3 and 10 give (7/10). The subtraction is
    // done in 64 bits so that extreme values cannot overflow.
    const std::string progress = "(" + std::to_string(int64_t{count(at(4))} - count(at(3))) + "/" + at(4) + ")";
    if (const auto fb = copy::FBInfoDialog::instance()) {
        fb->setInfo(rt::stringToNumber(at(2)), progress);
        if (res.size() >= 6) fb->setAwards(at(5), "xml");
    }
    setCurCopyType(at(1));
}

void control::setCurCopyType(const std::string& name) {
    static const std::pair<const char*, int> kinds[] = {{"rcfb", 1},  {"wjcy", 2},  {"jyfb1", 31}, {"syfb", 32},
                                                        {"cxfb", 33}, {"qhfb", 34}, {"jyfb2", 35}};
    for (const auto& [word, type] : kinds)
        if (name == word) Cur_CopyType = type;
}

void control::sethidetask() { showIf(getPanel(kTaskPanel), false); }

void control::requireZSBoss() { lua::LuaScript::sendLuaPack("guaiwusiwang_huoqu", "control`43,3", 1, false, false); }

void control::testFPs() {
    // Runs whose frames are not a player's (the world check, golden pictures) turn it off.
    if (istesting || !rt::Settings::current().getBool("hud.frameRateProbe", true)) return;
    addEventListener(starling::events::Event::ENTER_FRAME, rt::fn(this, &control::ontestfps));
    // Marks the probe as running, so a second call returns above instead of adding another
    // listener and counting frames twice.
    istesting = true;
}

void control::ontestfps(rt::Event& e) {
    const auto* frame = dynamic_cast<const starling::events::EnterFrameEvent*>(&e);
    if (frame && frame->passedTime() >= 0.1) ++hslowframe;
    // The 301st frame falls through, so the share is taken of 301: 151 slow frames give 0.502 and
    // switch the options off, 150 give 0.498 and do not.
    if (++curframeindex <= 300) return;
    istesting = false;
    removeEventListener(starling::events::Event::ENTER_FRAME, rt::fn(this, &control::ontestfps));
    const auto& settings = setting::MsgDef::stUserSettingsEndecoder::settinginfo();
    // Without the cast, integer division would give 0 for every share below 1.
    if (static_cast<double>(hslowframe) / curframeindex > 0.5 && settings) {
        settings->setBoBlockOtherplayer(true);
        settings->setBoBlockguildplayer(true);
        settings->setBoBlockplayerTitle(true);
        settings->setBoBlockSummon(true);
        settings->setBoBlockMonster(true);
        settings->setBoFps(true);
        settings->setBoCloseWing(true);
        settings->setBoCloseDress(true);
        settings->send();
        const auto text = starling::utils::BdfManager::getGlobalString("system", 251);
        tipmsg::setServerGlobalStringMsg(text ? *text : std::string(), 6, 0);
    }
    // Cleared on both outcomes, so a later probe starts from zero.
    hslowframe = 0;
    curframeindex = 0;
}

// ---- skills and the icons' marks ----

void control::removeBtnRedTip(int btnId) {
    const auto it = m_btnRedTips.find(btnId);
    if (btnId == 0 || it == m_btnRedTips.end()) return;
    if (it->second) it->second->removeFromParent(true);
    m_btnRedTips.erase(it);
}

void control::removeBtnAni(int btnId) {
    const auto it = m_btnAnis.find(btnId);
    if (btnId == 0 || it == m_btnAnis.end()) return;
    if (const auto ani = it->second) {
        ani->stop();
        ani->removeFromParent(true);
        ani->dispose();
    }
    m_btnAnis.erase(it);
}

void control::clearBtnRedTips() {
    // The ids are copied first because removeBtnRedTip erases from the map, which would invalidate
    // the iterator of a loop over it.
    std::vector<int> ids;
    for (const auto& [id, dot] : m_btnRedTips) ids.push_back(id);
    for (int id : ids) removeBtnRedTip(id);
    // Drops an entry kept under id 0, which removeBtnRedTip refuses.
    m_btnRedTips.clear();
}

void control::clearBtnAnis() {
    // Copied for the same reason as the red dots' ids: removeBtnAni erases entries while the loop
    // runs.
    std::vector<int> ids;
    for (const auto& [id, ani] : m_btnAnis) ids.push_back(id);
    for (int id : ids) removeBtnAni(id);
    m_btnAnis.clear();
}

}  // namespace ui
