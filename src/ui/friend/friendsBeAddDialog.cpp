/*
 * Puts another player's friend request to the user and sends the answer to the server. A request
 * arrives through showinfo, which keeps the full name and shows a shortened one. Both buttons end
 * in answer, which sends the kept name with the choice, shows a notice and closes the window.
 */
#include "ui/friend/friendsBeAddDialog.h"

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "starling/text/HtmlText.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/StringProcess.h"
#include "starling/utils/Markup.h"
#include "ui/control.h"
#include "ui/friend/MsgDef/stRelationAddAnswerQuery.h"
#include "ui/team/asktointvGroup.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace ui::friend_ {

namespace {

constexpr int kText = 6;
constexpr int kAccept = 7;
constexpr int kRefuse = 8;

}  // namespace

friendsBeAddDialog::friendsBeAddDialog() : SingletonDialog("newTipDialog", kFromLayout) {}

void friendsBeAddDialog::LoadokInit() {
    SingletonDialog::LoadokInit();
    txtlab = requireControl<component::K3Label>(kText, "label");
    btn1 = requireControl<component::K3Button>(kAccept, "button");
    btn2 = requireControl<component::K3Button>(kRefuse, "button");
    btn1->addActionListener(rt::fn(this, &friendsBeAddDialog::onshowtoAdd));
    btn2->addActionListener(rt::fn(this, &friendsBeAddDialog::onClosebtn));
    team::asktointvGroup::setUpTipText(*txtlab);
}

void friendsBeAddDialog::showinfo(const std::string& name) {
    m_sname = name;
    // Until LoadokInit has found the label, the name is kept for the answer but no text is
    // written.
    if (!txtlab) return;
    // The name is the other player's text: shown as text, never as markup.
    using starling::utils::Markup;
    txtlab->setHtmlText(Markup::trusted("<font size='22' color='#33dd00'>") + Markup::text(getRealName(name)) +
                        Markup::trusted("<br></font>" + starling::utils::BdfManager::globalText("addfriend", 2)));
    // Placed again after each new text, because the centring depends on how tall the text is.
    adjustTipPos();
}

std::string friendsBeAddDialog::getRealName(const std::string& name) {
    return starling::utils::StringProcess::getRealName(name);
}

void friendsBeAddDialog::adjustTipPos() {
    // The band of the layout shared with the team request prompt: Y_MIN to Y_MAX.
    if (txtlab) team::asktointvGroup::placeTipText(*txtlab);
}

void friendsBeAddDialog::onshowtoAdd(rt::Event&) { answer(true); }

// Button 8 is a real answer, not a plain close: the refusal goes to the server before the window
// shuts.
void friendsBeAddDialog::onClosebtn(rt::Event&) { answer(false); }

void friendsBeAddDialog::answer(bool agree) {
    MsgDef::stRelationAddAnswerQuery m;
    // The name goes back as received; the shortened one from getRealName is for display, so
    // sending that would lose the server tag.
    m.SetValue("szName", m_sname);
    m.SetValue("boAgree", agree);
    m.send();
    m.Clear();
    tipmsg::setServerGlobalStringMsg(starling::utils::BdfManager::globalText("addfriend", agree ? 4 : 3), 6,
                                     nullptr);
    control::getme()->ClosethisDialog(
        std::static_pointer_cast<component::K3Dialog>(sharedAs<friendsBeAddDialog>()));
}

}  // namespace ui::friend_
