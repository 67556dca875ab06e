/*
 * Asks the player a yes-or-no question in a dialog built from a layout. Once the layout has
 * loaded, the controls are looked up by id, the text is filled in and centred, and the buttons are
 * wired. Both answers close the dialog; accepting first sends a Lua call.
 */
#include "ui/guild/GuildFireTipDialog.h"

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "starling/utils/BdfManager.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"

namespace ui::guild {

namespace {

constexpr int kText = 6;
constexpr int kAgree = 7;
constexpr int kDecline = 8;

}  // namespace

GuildFireTipDialog::GuildFireTipDialog() : SingletonDialog("newTipDialog", kFromLayout) {}

void GuildFireTipDialog::LoadokInit() {
    SingletonDialog::LoadokInit();
    const auto text = requireControl<component::K3Label>(kText, "label");
    const auto agree = requireControl<component::K3Button>(kAgree, "button");
    const auto decline = requireControl<component::K3Button>(kDecline, "button");
    text->setWordWrap(true);
    text->setHVAlign("center");
    text->setAutoSize("vertical");
    text->setText(starling::utils::BdfManager::globalText("guildFire", 1));
    // Must follow setText: the label sizes itself to its wrapped text, and the centring needs that
    // final height.
    adjustTipPos();
    agree->addActionListener(rt::fn(this, &GuildFireTipDialog::onAgree));
    decline->addActionListener(rt::fn(this, &GuildFireTipDialog::onDecline));
}

void GuildFireTipDialog::adjustTipPos() {
    const auto text = getLabel(kText);
    if (!text) return;
    // With a text height of 40: 38 + (212 - 38 - 40) / 2 = 105. Text taller than the 174 band
    // starts above Y_MIN.
    text->setY(Y_MIN + (Y_MAX - Y_MIN - text->gettextBounds().height) / 2);
}

void GuildFireTipDialog::onAgree(rt::Event&) {
    lua::LuaScript::sendLuaPack("hanghuizhudi_enter", "", 1, false, false);
    control::getme()->ClosethisDialog(std::static_pointer_cast<component::K3Dialog>(sharedAs<GuildFireTipDialog>()));
}

void GuildFireTipDialog::onDecline(rt::Event&) {
    control::getme()->ClosethisDialog(std::static_pointer_cast<component::K3Dialog>(sharedAs<GuildFireTipDialog>()));
}

}  // namespace ui::guild
