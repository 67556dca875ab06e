#include "ui/control.h"

#include <algorithm>
#include <cstdint>

#include "Game.h"
#include "MsgDefines/AvatarMsgs/stCretPkModelEnDecoder.h"
#include "creatures/MainPlayer.h"
#include "rt/Clock.h"

#include "ui/minimap/minimapDialog.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace ui {

control::control() : SingletonDialog("control") {
    addPanel(kPingPanel);
    addPanel(kBuffList);
}

// ---- the shell's calls ----

void control::pingCount(int nCont) {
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
}

void control::AutoTaskstep() {
    if (!AutoTask_Walkcheck) return;
    const int now = rt::getTimer();
    if (int64_t{now} - m_nWalkCheckTime < kWalkCheckMs) return;
    m_nWalkCheckTime = now;
}

void control::UpdateExpChange() {
    if (m_ExpChangeLst.empty()) return;
    const int now = rt::getTimer();
    if (!m_strExpShown.empty() && int64_t{now} - m_nExpShownTime < kGainShownMs) return;
    m_strExpShown = m_ExpChangeLst.front();
    m_ExpChangeLst.pop_front();
    m_nExpShownTime = now;
}

void control::onUiRootTouch(const std::shared_ptr<starling::display::DisplayObject>& target) {
    auto list = getPanel(kBuffList);
    if (!list) return;
    if (target && (target.get() == list.get() || list->contains(target.get()))) return;
    hideBuffList();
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
        if (v.empty() || v != textOf(data, k)) return false;
    }
    return true;
}

void replaceBySender(std::vector<control::Request>& list, const control::Request& data,
                     std::initializer_list<std::string_view> keys) {
    std::erase_if(list, [&](const control::Request& p) { return sameSender(p, data, keys); });
    list.push_back(data);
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
            for (const Request& p : teamapplyinfos) pending = pending || sameSender(p, data, {"name1"});
            if (!pending) teamapplyinfos.push_back(data);
            break;
        }
        default:
            break;
    }
}

void control::addFriend(const Request& data) { replaceBySender(friendsinfos, data, {"name1"}); }

// ---- end of the requests ----

// ---- quests, the travel display, the dialog cover and the open function keys ----

void control::addQuest(const std::shared_ptr<questMsg::StructDef::stQuestInfo>& squest, int ntype,
                       bool showAccept, int nfromwhere) {
    m_cQuestPanel->addQuest(squest, ntype, showAccept, nfromwhere);
}

void control::changeQuest(int questid, int queststatus, const std::string& questdis,
                          const std::string& killmsg) {
    m_cQuestPanel->changeQuest(questid, queststatus, questdis, killmsg);
}

void control::StartautoRoad(int type, const std::string& urldine, int isshowbtn) {
    m_boAutoRoad = true;
    m_nAutoRoadType = type;
    m_strAutoRoadUrl = urldine;
    m_nAutoRoadShowBtn = isshowbtn;
}

void control::StopautoRoad() {
    m_boAutoRoad = false;
    minimap::minimapDialog::m_bGotofly = false;
}

void control::setBGpanelVisible(bool b, double _alpha) {
    m_boBGpanelVisible = b;
    m_fBGpanelAlpha = _alpha;
}

void control::ClosethisDialog(const std::shared_ptr<component::K3Dialog>& dialog) {
    setBGpanelVisible(false);
    if (dialog) dialog->Close();
}

bool control::isCanOpen(const std::string& serkey, const std::string& msg) {
    if (std::find(openBtnindexLst.begin(), openBtnindexLst.end(), serkey) != openBtnindexLst.end()) {
        return true;
    }
    ui::tipmsg::setServerGlobalStringMsg(msg, 6);
    return false;
}

// ---- end of quests, travel display, cover and function keys ----

void control::bindingPkModel(int m) {
    m_haveBindingPkModel = true;
    m_prevPkModel = Game::mainPlayer() ? Game::mainPlayer()->m_nPKModel : 0;
    selectPKModel(m);
}

void control::unBindingPkModel() {
    if (!m_haveBindingPkModel) return;
    m_haveBindingPkModel = false;
    selectPKModel(m_prevPkModel);
}

void control::selectPKModel(int m) {
    if (m != 0 && m != 1 && m != 2 && m != 3 && m != 6) return;
    auto msg = std::make_shared<MsgDefines::AvatarMsgs::stCretPkModelEnDecoder>();
    msg->SetValue("btPkModel", m);
    msg->send();
    msg->Clear();
}

}  // namespace ui
