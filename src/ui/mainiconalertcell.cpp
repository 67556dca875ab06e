/*
 * Fills one request row and turns a tap on its buttons into the reply that kind of request needs.
 * setinfo stores the type, the data and the list position; answer reads them back, sends, takes
 * the entry out of the main screen's list and has the dialog build new rows. The stored position
 * holds just until that rebuild, because a removal shifts the entries behind it.
 */
#include "ui/mainiconalertcell.h"

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "rt/Function.h"
#include "starling/text/HtmlText.h"
#include "ui/control.h"
#include "ui/friend/MsgDef/stRelationAddAnswerQuery.h"
#include "ui/guild/MsgDef/stGlobalGuildInviteInterRet.h"
#include "ui/mainiconalertdialog.h"
#include "ui/team/MsgDef/TeamAgreeInviteEnDecoder.h"
#include "starling/utils/Markup.h"

namespace ui {

mainiconalertcell::mainiconalertcell(const std::shared_ptr<component::K3Component>& tpl) {
    // The children come with the template, so the copy has to precede the lookups below; a child
    // that is absent or of another class is skipped.
    if (tpl) clone(tpl);
    if (const auto label = std::dynamic_pointer_cast<component::K3Label>(getComponent(kText))) label->setWordWrap(true);
    if (const auto agree = std::dynamic_pointer_cast<component::K3Button>(getComponent(kAgree)))
        agree->addActionListener(rt::fn(this, &mainiconalertcell::onAgree), 0);
    if (const auto refuse = std::dynamic_pointer_cast<component::K3Button>(getComponent(kRefuse)))
        refuse->addActionListener(rt::fn(this, &mainiconalertcell::oncancel), 0);
}

std::shared_ptr<component::K3Component> mainiconalertcell::newInstance() const {
    return std::make_shared<mainiconalertcell>(nullptr);
}

std::optional<std::string> mainiconalertcell::rowText(int type, const std::string& name1, const std::string& name2) {
    using starling::utils::Markup;
    const auto t = [](const char* markup) { return Markup::trusted(markup); };
    switch (type) {
        // With name1 "Ann" the label reads [Ann] followed by the fixed text. The brackets and
        // words are markup as written, while the name goes through Markup::text.
        case 0: return (t("[") + Markup::text(name1) + t("]添加你为好友！是否同意！")).str();
        case 1:
            return (t("<font size=\"22\" color=\"#00ff00\">") + Markup::text(name1) + t("</font>邀请您加入行会") +
                    t("<font size=\"\" color=\"#ff0000\">【") + Markup::text(name2) + t("】</font>"))
                .str();
        case 2: return (t("[") + Markup::text(name1) + t("]邀请您加入队伍！")).str();
        default: return std::nullopt;
    }
}

void mainiconalertcell::setinfo(int type, const std::shared_ptr<rt::DynamicObject>& data, int index) {
    cur_type = type;
    cur_data = data;
    cur_index = index;
    const auto name = [&](const char* key) { return data ? data->get(key).toString() : std::string(); };
    const auto text = rowText(type, name("name1"), name("name2"));
    // An unknown type has already replaced the stored fields, but the label keeps the text it had.
    // Null data is no such case: its names are empty strings and the row still gets its sentence.
    if (!text) return;
    if (const auto label = std::dynamic_pointer_cast<component::K3Label>(getComponent(kText))) label->setHtmlText(*text);
}

namespace {

template <class M>
void sendOnce(M& msg) {
    msg.send();
    msg.Clear();
}

}  // namespace

void mainiconalertcell::answer(bool agree) {
    const auto name = [&](const char* key) { return cur_data ? cur_data->get(key).toString() : std::string(); };
    // Refusing a friend or team request sends nothing and just drops the row. A guild invitation
    // is answered both ways, with btAgree 1 for yes and 2 for no.
    if (cur_type == 0 && agree) {
        friend_::MsgDef::stRelationAddAnswerQuery msg;
        msg.SetValue("szName", rt::Value(name("name1")));
        msg.SetValue("boAgree", rt::Value(true));
        sendOnce(msg);
    } else if (cur_type == 1) {
        guild::MsgDef::stGlobalGuildInviteInterRet msg;
        msg.SetValue("btAgree", rt::Value(agree ? 1 : 2));
        msg.SetValue("szGuildName", rt::Value(name("name2")));
        msg.SetValue("szName", rt::Value(name("name1")));
        sendOnce(msg);
    } else if (cur_type == 2 && agree) {
        team::MsgDef::TeamAgreeInviteEnDecoder msg;
        msg.SetValue("szInvitorName", rt::Value(name("name1")));
        msg.SetValue("szMasterName", rt::Value(name("name1")));
        msg.SetValue("boAllow", rt::Value(true));
        sendOnce(msg);
    }
    // The row goes with the rebuild: keep it for the length of the answer.
    const auto hold = shared_from_this();
    // The entry must leave the list before Reflst, which reads that list again and would otherwise
    // show the answered request once more.
    control::getme()->delinfosingle(cur_type, cur_index);
    mainiconalertdialog::getme()->Reflst();
}

void mainiconalertcell::onAgree(rt::Event&) { answer(true); }

void mainiconalertcell::oncancel(rt::Event&) { answer(false); }

}  // namespace ui
