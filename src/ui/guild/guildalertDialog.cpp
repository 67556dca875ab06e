/*
 * Shows one guild invitation and sends the player's answer back. setinfo keeps both names as
 * received and writes the prompt; either button ends in answer, which copies the stored names into
 * the reply, sends it and closes the box. So setinfo has to run before a button is pressed.
 */
#include "ui/guild/guildalertDialog.h"

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "starling/text/HtmlText.h"
#include "starling/utils/StringProcess.h"
#include "starling/utils/Markup.h"
#include "ui/control.h"
#include "ui/guild/MsgDef/stGlobalGuildInviteInterRet.h"
#include "ui/team/asktointvGroup.h"

namespace ui::guild {

namespace {

constexpr int kText = 6;
constexpr int kAgree = 7;
constexpr int kRefuse = 8;
constexpr int kAgreed = 1;
constexpr int kRefused = 2;

}  // namespace

guildalertDialog::guildalertDialog() : SingletonDialog("newTipDialog", kFromLayout) {}

void guildalertDialog::LoadokInit() {
    SingletonDialog::LoadokInit();
    const auto text = requireControl<component::K3Label>(kText, "label");
    requireControl<component::K3Button>(kAgree, "button")->addActionListener(rt::fn(this, &guildalertDialog::onAgree));
    requireControl<component::K3Button>(kRefuse, "button")->addActionListener(rt::fn(this, &guildalertDialog::onnegta));
    team::asktointvGroup::setUpTipText(*text);
}

std::string guildalertDialog::getRealName(const std::string& name) {
    return starling::utils::StringProcess::getRealName(name);
}

void guildalertDialog::setinfo(const std::string& ivdName, const std::string& guildName) {
    // Stored ahead of the label check, so the reply carries the names even when the label is
    // absent and nothing is drawn.
    cur_ivtname = ivdName;
    cur_guildname = guildName;
    const auto text = getLabel(kText);
    if (!text) return;
    // Both names are players' texts: shown as text, never as markup.
    using starling::utils::Markup;
    // Only the displayed name goes through getRealName; cur_ivtname keeps the server tag for the
    // reply.
    text->setHtmlText(Markup::trusted("<font size='22' color='#33dd00'>") + Markup::text(getRealName(ivdName)) +
                      Markup::trusted("<br></font>邀请您加入行会") +
                      Markup::font("#e50000", Markup::trusted("【") + Markup::text(guildName) + Markup::trusted("】")));
    // The text has just changed, so its place is worked out again.
    adjustTipPos();
}

void guildalertDialog::adjustTipPos() {
    if (const auto text = getLabel(kText)) team::asktointvGroup::placeTipText(*text);
}

// agree is 1 for yes and 2 for no, never 0. Closing comes last, after the message has been sent.
void guildalertDialog::answer(int agree) {
    MsgDef::stGlobalGuildInviteInterRet m;
    m.SetValue("btAgree", agree);
    m.SetValue("szGuildName", cur_guildname);
    m.SetValue("szName", cur_ivtname);
    m.send();
    m.Clear();
    control::getme()->ClosethisDialog(std::static_pointer_cast<component::K3Dialog>(sharedAs<guildalertDialog>()));
}

void guildalertDialog::onAgree(rt::Event&) { answer(kAgreed); }

void guildalertDialog::onnegta(rt::Event&) { answer(kRefused); }

}  // namespace ui::guild
