/*
 * Fills one row of a team list from a member record and turns a click on its button into a
 * departure message. The constructor looks the controls up once, and later code tests each pointer
 * before using it. setInfo compares the player's, the master's and the member's names to choose
 * the button's role, and stores that role with the names; onHandle sends these stored values, so a
 * click acts on the latest fill. Showing the row itself is left to the caller.
 */
#include "ui/sbk/KfyzTeamMember.h"

#include "Game.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "creatures/MainPlayer.h"
#include "rt/Function.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "ui/sbk/MsgDef/stGlobalMinGuildMemberLeave.h"
#include "ui/sbk/MsgDef/stSingleMinGuildMemberInfo.h"
#include "ui/sbk/kf_sbkdialog.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace ui::sbk {

namespace {

std::string text(int n) { return starling::utils::BdfManager::globalText("kfsbk", n); }

std::string playerName() {
    // Without a main player the name is empty, so a row with real names matches neither role and
    // gets no button.
    const auto& player = Game::mainPlayer();
    return player ? player->m_szName() : std::string();
}

}  // namespace

KfyzTeamMember::KfyzTeamMember(const std::shared_ptr<component::K3Component>& panel) {
    if (panel) clone(panel);
    m_cName = getLabel(kName);
    m_cJob = getLabel(kJob);
    m_cFight = getLabel(kFight);
    m_cStateL = getLabel(kState);
    if (m_cName) {
        m_cName->setHVAlign("left");
        m_cName->setAutoSize("horizontal");
    }
    for (const auto& l : {m_cName, m_cJob, m_cFight, m_cStateL})
        if (l) l->setNativeFilter(starling::utils::K3Filter::nameNativeFilterArr());
    m_cBtn = getButton(kBtn);
    if (m_cBtn) {
        m_cBtn->setVisible(false);
        m_cBtn->addActionListener(rt::fn(this, &KfyzTeamMember::onHandle));
    }
    setVisible(false);
}

void KfyzTeamMember::setInfo(const std::shared_ptr<MsgDef::stSingleMinGuildMemberInfo>& info, const std::string& masterName) {
    if (!info) return;
    m_sMasterName = masterName;
    const bool online = info->GetInt("boOnline") != 0;
    m_sCurName = info->GetValue("szName").toString();
    const uint32_t colour = online ? COLOR_ENABLE : COLOR_UNENABLE;
    if (m_cName) m_cName->setText(m_sCurName);
    // Job texts start at 40: a btJob of 2 shows text 42.
    if (m_cJob) m_cJob->setText(text(40 + info->GetInt("btJob")));
    if (m_cFight) m_cFight->setText(std::to_string(info->GetUint("dwFightNum")));
    for (const auto& l : {m_cName, m_cJob, m_cFight})
        if (l) l->setTextColor(colour);
    m_iState = info->GetInt("btReadyStatus");
    if (m_cStateL) {
        // Text and colour are chosen separately: a ready member who goes offline keeps text 9 but
        // turns grey.
        m_cStateL->setText(text(m_iState != 0 ? 9 : 10));
        m_cStateL->setTextColor(m_iState == STATE_READY && online ? COLOR_GREEN : COLOR_UNENABLE);
    }
    const std::string me = playerName();
    bool granted = true;
    // The master is tested first. With master A and member B, A sees text 12 on row A and 11 on
    // row B; B sees 12 on row B and no button on row A.
    if (masterName == me) {
        const bool own = masterName == m_sCurName;
        m_iOut = own ? OUT_SELF : OUT_MASTER;
        if (m_cBtn) m_cBtn->setText(text(own ? 12 : 11));
    } else if (m_sCurName == me) {
        m_iOut = OUT_SELF;
        if (m_cBtn) m_cBtn->setText(text(12));
    } else {
        // Rows are refilled in place: a button of an earlier member must not stay.
        granted = false;
        m_iOut = OUT_SELF;
    }
    if (m_cBtn) m_cBtn->setVisible(granted);
}

void KfyzTeamMember::reset() {
    for (const auto& l : {m_cName, m_cJob, m_cFight, m_cStateL})
        if (l) l->setText("");
    if (m_cBtn) m_cBtn->setVisible(false);
    m_sMasterName.clear();
    m_sCurName.clear();
    m_iOut = OUT_SELF;
}

void KfyzTeamMember::onHandle(rt::Event&) {
    // The matching flag is static, so it counts only while a dialog instance exists.
    if (kf_sbkdialog::instance() && kf_sbkdialog::s_bTIsMatching) {
        tipmsg::setServerGlobalStringMsg(text(20), 6, nullptr);
        return;
    }
    MsgDef::stGlobalMinGuildMemberLeave m;
    m.SetValue("btType", m_iOut);
    m.SetValue("szName", m_sCurName);
    m.SetValue("szMasterName", m_sMasterName);
    m.send();
    m.Clear();
}

}  // namespace ui::sbk
