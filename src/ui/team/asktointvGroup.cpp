/*
 * Shows one team request at a time and sends the answer when the player accepts it. showInfo keeps
 * the name and kind in s_name and s_type; the accept button reads them back later to choose which
 * message to send, so another showInfo call replaces the request being answered. LoadokInit has to
 * run first, since showInfo writes to the label without testing it. Both buttons end by closing
 * the dialog through control.
 */
#include "ui/team/asktointvGroup.h"

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "rt/Error.h"
#include "starling/text/HtmlText.h"
#include "ui/control.h"
#include "ui/team/MsgDef/TeamAgreeInviteEnDecoder.h"
#include "ui/team/MsgDef/TeamAgreeJoinDecoder.h"
#include "ui/team/singlePlayerCard.h"
#include "starling/utils/Markup.h"

namespace ui::team {

namespace {

constexpr int kText = 6;
constexpr int kAccept = 7;
constexpr int kClose = 8;
constexpr double kLeading = 16;

}  // namespace

asktointvGroup::asktointvGroup() : SingletonDialog("newTipDialog", kFromLayout) {}

void asktointvGroup::LoadokInit() {
    SingletonDialog::LoadokInit();
    auto accept = getButton(kAccept);
    auto close = getButton(kClose);
    auto text = getLabel(kText);
    // All three are tested before any is used, so an incomplete layout fails here with the missing
    // id instead of on a null pointer below.
    for (const auto& [id, there] : {std::pair{kAccept, accept != nullptr}, std::pair{kClose, close != nullptr},
                                    std::pair{kText, text != nullptr}}) {
        if (!there) throw rt::Error("layout \"" + layoutName() + "\": control " + std::to_string(id) + " is missing");
    }
    accept->addActionListener(rt::fn(this, &asktointvGroup::onsuretoAdd));
    close->addActionListener(rt::fn(this, &asktointvGroup::onClosewin));
    setUpTipText(*text);
}

void asktointvGroup::setUpTipText(component::K3Label& text) {
    text.setWordWrap(true);
    text.setHVAlign("center");
    text.m_TextField()->format().setLeading(kLeading);
    text.setAutoSize("vertical");
}

void asktointvGroup::placeTipText(component::K3Label& text) {
    // The height is that of the text now set, so this must run after each text change. A text 60
    // high gets y = (212 - 38 - 60) * 0.5 + 38 = 95 and ends at 155, 57 from either limit.
    const double h = text.gettextBounds().height;
    text.setY((Y_MAX - Y_MIN - h) * 0.5 + Y_MIN);
}

void asktointvGroup::showInfo(const std::string& name, int type) {
    // Another type leaves the text, s_name and s_type as they were.
    if (type == 0 || type == 1) {
        s_name = name;
        s_type = type;
        // The name is the other player's text: shown as text, never as markup.
        using starling::utils::Markup;
        getLabel(kText)->setHtmlText(Markup::trusted("<font size='22' color='#33dd00'>") + Markup::text(getRealName(name)) +
                                     Markup::trusted(type == 0 ? "<br></font>申请加入队伍！" : "<br></font>邀请您加入队伍！"));
    }
    adjustTipPos();
}

void asktointvGroup::adjustTipPos() {
    if (auto text = getLabel(kText)) placeTipText(*text);
}

std::string asktointvGroup::getRealName(const std::string& name) { return singlePlayerCard::getRealName(name); }

void asktointvGroup::onsuretoAdd(rt::Event&) {
    if (s_type == 0) {
        MsgDef::TeamAgreeJoinDecoder m;
        m.SetValue("szName", s_name);
        m.SetValue("szMasterName", s_masteraName);
        m.SetValue("dwGroupId", s_groupId);
        m.SetValue("boAllow", true);
        m.send();
        m.Clear();
    } else if (s_type == 1) {
        // The inviter is taken as the captain.
        MsgDef::TeamAgreeInviteEnDecoder m;
        // The name goes out as received, not in the shortened form the label shows.
        m.SetValue("szInvitorName", s_name);
        m.SetValue("szMasterName", s_name);
        m.SetValue("boAllow", true);
        m.send();
        m.Clear();
    }
    closeThis();
}

void asktointvGroup::onClosewin(rt::Event&) { closeThis(); }

void asktointvGroup::closeThis() {
    control::getme()->ClosethisDialog(std::static_pointer_cast<component::K3Dialog>(sharedAs<asktointvGroup>()));
}

}  // namespace ui::team
