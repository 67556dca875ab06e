/*
 * Shows one battle team in a reusable row and sends the player's application or withdrawal for it.
 * setInfo copies the record and works out whether the team is full, then setState, called by the
 * window once it knows the applied teams, reveals and styles the button. A press goes to the
 * handler, which decides whether to call apply or cancel. Neither of these changes the state, so
 * the button keeps its look until the next setState.
 */
#include "ui/sbk/KfyzTeam.h"

#include "Game.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "creatures/MainPlayer.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "starling/utils/sprintf.h"
#include "ui/sbk/MsgDef/stGlobalMinGuildAskJoinGuild.h"
#include "ui/sbk/MsgDef/stGlobalMinGuildCancelAskJoin.h"
#include "ui/sbk/MsgDef/stSingleMinGuildinfo.h"

namespace ui::sbk {

KfyzTeam::KfyzTeam(const std::shared_ptr<component::K3Component>& panel) {
    // The copy comes first, because the lookups below search the controls it brings in.
    if (panel) clone(panel);
    m_cName = getLabel(kName);
    m_cMaster = getLabel(kMaster);
    m_cFight = getLabel(kFight);
    m_cPeoNum = getLabel(kPeoNum);
    if (m_cName) m_cName->setHVAlign("left");
    if (m_cMaster) {
        m_cMaster->setHVAlign("left");
        m_cMaster->setAutoSize("horizontal");
    }
    for (const auto& l : {m_cName, m_cMaster, m_cFight, m_cPeoNum})
        if (l) l->setNativeFilter(starling::utils::K3Filter::nameNativeFilterArr());
    m_cBtn = getButton(kBtn);
    if (m_cBtn) {
        m_cBtn->addActionListener(rt::fn(this, &KfyzTeam::onApply));
        m_cBtn->setFontnativeFilters(starling::utils::K3Filter::showBtnFilterArr());
        m_cBtn->setVisible(false);
    }
    setVisible(false);
}

void KfyzTeam::onApply(rt::Event&) {
    // The handler gets a shared pointer to this row, so the row must itself be owned by a
    // shared_ptr.
    if (m_fHandle) m_fHandle(sharedAs<KfyzTeam>());
}

void KfyzTeam::setInfo(const std::shared_ptr<MsgDef::stSingleMinGuildinfo>& info) {
    if (!info) return;
    m_sName = info->GetValue("szName").toString();
    const uint32_t now = info->GetUint("dwCurGuildPlayerCount");
    const uint32_t most = info->GetUint("dwMaxPlayerCount");
    // A reused row keeps no full state of an earlier team.
    m_iState = now == most ? STATE_FULL : STATE_NORMAL;
    if (m_cName) m_cName->setText(m_sName);
    if (m_cMaster) m_cMaster->setText(info->GetValue("szAllMasters").toString());
    if (m_cFight) m_cFight->setText(std::to_string(info->GetUint("dwallfight")));
    if (m_cPeoNum) m_cPeoNum->setText(starling::utils::sprintf("%s/%s", now, most));
}

void KfyzTeam::setState(int state) {
    if (!m_cBtn) return;
    m_cBtn->setVisible(true);
    // Full wins over the state passed in: a full team the player has applied to still shows as
    // full. A new setInfo or reset is what lifts it.
    if (m_iState != STATE_FULL) m_iState = state;
    const bool full = m_iState == STATE_FULL;
    m_cBtn->setTouchable(!full);
    m_cBtn->setTextColor(full ? COLOR_UNENABLE : COLOR_ENABLE);
    m_cBtn->setBgImage(full ? "kfyz_btnG4" : "kfyz_btn8", "1", false);
    // Text 13 is for a full team, 14 for one applied to and 15 for one open to applications.
    const int caption = full ? 13 : (m_iState == STATE_APPLIED ? 14 : 15);
    m_cBtn->setText(starling::utils::BdfManager::globalText("kfsbk", caption));
}

// The button keeps its look and visibility; the caller hides the whole row instead.
void KfyzTeam::reset() {
    for (const auto& l : {m_cName, m_cMaster, m_cFight, m_cPeoNum})
        if (l) l->setText("");
    m_sName.clear();
    m_iState = STATE_NORMAL;
}

void KfyzTeam::apply() {
    const auto& player = Game::mainPlayer();
    if (!player) return;
    MsgDef::stGlobalMinGuildAskJoinGuild m;
    m.SetValue("szName", player->m_szName());
    m.SetValue("btSex", player->m_nSex);
    m.SetValue("btJob", player->m_nJob);
    m.SetValue("dwLevel", player->m_nLevel());
    m.SetValue("boOnline", true);
    // The team is addressed by its name, so the row must have been filled by setInfo before this
    // is called.
    m.SetValue("szGuildName", m_sName);
    m.send();
    m.Clear();
}

void KfyzTeam::cancel() {
    const auto& player = Game::mainPlayer();
    if (!player) return;
    MsgDef::stGlobalMinGuildCancelAskJoin m;
    m.SetValue("szName", player->m_szName());
    m.SetValue("szGuildName", m_sName);
    m.send();
    m.Clear();
}

}  // namespace ui::sbk
