/*
 * Turns a copy of the row template into one request that can be answered. setInfo fills the labels
 * and keeps the applicant's name, and both ways of answering, a press on the row's own buttons and
 * the window's refuse-all, end in handle, which sends that name with the hall's team and master
 * names.
 */
#include "ui/sbk/KfyzApplyPlayer.h"

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "rt/Function.h"
#include "starling/events/Touch.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "ui/sbk/MsgDef/stGlobalMinGuildMasterRetAskJoin.h"
#include "ui/sbk/MsgDef/szAskJoinMinUserInfo.h"
#include "ui/sbk/kf_sbkdialog.h"

namespace ui::sbk {

// The copy comes first because the labels and buttons are then looked up in it; a control that is
// not found stays null and is skipped from there on.
KfyzApplyPlayer::KfyzApplyPlayer(const std::shared_ptr<component::K3Component>& panel) {
    if (panel) clone(panel);
    m_cName = getLabel(kName);
    m_cJob = getLabel(kJob);
    m_cFight = getLabel(kFight);
    if (m_cName) {
        m_cName->setHVAlign("left");
        m_cName->setAutoSize("horizontal");
    }
    for (const auto& l : {m_cName, m_cJob, m_cFight})
        if (l) l->setNativeFilter(starling::utils::K3Filter::nameNativeFilterArr());
    m_cRefuse = getButton(kRefuse);
    m_cAgree = getButton(kAgree);
    for (const auto& b : {m_cRefuse, m_cAgree}) {
        if (!b) continue;
        b->addActionListener(rt::fn(this, &KfyzApplyPlayer::onHandle));
        b->setFontnativeFilters(starling::utils::K3Filter::showBtnFilterArr());
    }
    // Filling the row does not show it, so setInfo alone leaves it hidden, and a refuse-all passes
    // over hidden rows.
    setVisible(false);
}

void KfyzApplyPlayer::setInfo(const std::shared_ptr<MsgDef::szAskJoinMinUserInfo>& info) {
    if (!info) return;
    m_sName = info->GetValue("szName").toString();
    if (m_cName) m_cName->setText(m_sName);
    // The job names start at text 40: job 2 shows text 42.
    if (m_cJob) m_cJob->setText(starling::utils::BdfManager::globalText("kfsbk", 40 + info->GetInt("btJob")));
    if (m_cFight) m_cFight->setText(std::to_string(info->GetUint("dwPlayFight")));
}

void KfyzApplyPlayer::reset() {
    for (const auto& l : {m_cName, m_cJob, m_cFight})
        if (l) l->setText("");
    m_sName.clear();
}

// Only a press traced to the agree button counts as agreement; whatever else arrives here is sent
// as a refusal.
void KfyzApplyPlayer::onHandle(rt::Event& e) {
    bool agree = m_cAgree && e.targetPtr() == m_cAgree.get();
    if (!agree && m_cAgree) {
        const auto touch = std::dynamic_pointer_cast<starling::events::Touch>(e.data.sharedObject());
        agree = touch && touch->target().get() == m_cAgree.get();
    }
    handle(agree, 0);
}

void KfyzApplyPlayer::handle(bool isAgree, int index) {
    // Without a hall, or with either of its names empty, the method returns silently and no reply
    // will follow.
    if (!kf_sbkdialog::instance()) return;
    const auto hall = kf_sbkdialog::getme();
    const std::string team = hall->getTeamName();
    if (team.empty()) return;
    const std::string master = hall->getMasterName();
    if (master.empty()) return;
    MsgDef::stGlobalMinGuildMasterRetAskJoin m;
    m.SetValue("szJoinName", m_sName);
    m.SetValue("szMasterName", master);
    m.SetValue("szGuildName", team);
    m.SetValue("boAllow", isAgree);
    m.SetValue("btIndex", index);
    m.send();
    m.Clear();
}

}  // namespace ui::sbk
