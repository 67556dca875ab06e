/*
 * Puts an invitation to the player and sends back the choice. setInfo has to run before a click
 * can have any effect, because handle answers from the two names it stored; both buttons end in
 * handle and differ only in the flag they pass.
 */
#include "ui/sbk/KfyzTeamTip.h"

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "rt/Function.h"
#include "starling/text/HtmlText.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/sprintf.h"
#include "starling/utils/Markup.h"
#include "ui/control.h"
#include "ui/sbk/MsgDef/stGlobalMinGuildInviteInterRet.h"

namespace ui::sbk {

KfyzTeamTip::KfyzTeamTip() : SingletonDialog("newTipDialog", kFromLayout) {}

void KfyzTeamTip::LoadokInit() {
    SingletonDialog::LoadokInit();
    if (auto b = getButton(kAgree)) b->addActionListener(rt::fn(this, &KfyzTeamTip::onAgree));
    if (auto b = getButton(kRefuse)) b->addActionListener(rt::fn(this, &KfyzTeamTip::onRefuse));
    if (auto l = getLabel(kText)) {
        l->setWordWrap(true);
        l->setHVAlign("center");
        l->setAutoSize("vertical");
    }
}

void KfyzTeamTip::setInfo(const std::string& name, const std::string& team) {
    m_sName = name;
    m_sTeam = team;
    // Both names are what players typed: text inside the markup, never markup of their own.
    using starling::utils::Markup;
    // The names are already kept at this point, so an absent label costs the question's text but
    // not the answer.
    if (auto l = getLabel(kText))
        l->setHtmlText(Markup::format(Markup::trusted(starling::utils::BdfManager::globalText("kfsbk", 16)), {name, team}));
}

void KfyzTeamTip::onAgree(rt::Event&) { handle(1); }

void KfyzTeamTip::onRefuse(rt::Event&) { handle(0); }

void KfyzTeamTip::handle(int isAgree) {
    // Returning here also skips the close below, so the prompt stays open.
    if (m_sName.empty() || m_sTeam.empty()) return;
    MsgDef::stGlobalMinGuildInviteInterRet m;
    m.SetValue("btAgree", isAgree);
    m.SetValue("szName", m_sName);
    m.SetValue("szGuildName", m_sTeam);
    m.send();
    m.Clear();
    // The prompt closes right after sending, without waiting for a reply.
    control::getme()->ClosethisDialog(std::static_pointer_cast<component::K3Dialog>(sharedAs<KfyzTeamTip>()));
}

}  // namespace ui::sbk
