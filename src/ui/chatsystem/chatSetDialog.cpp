/*
 * Shows four automatic-play flags of the settings message as check boxes and writes a change back.
 * LoadokInit copies the flags into the boxes, and onchangeselect stores the tapped box's state in
 * the same settings object before sending it.
 */
#include "ui/chatsystem/chatSetDialog.h"

#include "component/K3CheckBox.h"
#include "starling/events/Event.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"

namespace ui::chatsystem {

namespace {

// Check box id and the settings flag it shows.
constexpr std::pair<int, const char*> kBoxes[] = {
    {3, "boAutoWroldspeak"}, {7, "boAutoGuildspeak"}, {8, "boAutoTeamspeak"}, {9, "boAutoNearspeak"}};

}  // namespace

void chatSetDialog::LoadokInit() {
    SingletonDialog::LoadokInit();
    const auto& s = setting::MsgDef::stUserSettingsEndecoder::settinginfo();
    for (const auto& [id, flag] : kBoxes) {
        auto box = requireControl<component::K3CheckBox>(id, "checkbox");
        // Without a settings message the boxes keep the state the layout gave them, and
        // onchangeselect ignores taps.
        if (s) box->setSelected(s->GetValue(flag).toBoolean());
        box->addEventListener(starling::events::Event::TRIGGERED, rt::fn(this, &chatSetDialog::onchangeselect));
    }
}

void chatSetDialog::onchangeselect(rt::Event& e) {
    const auto box = e.currentTargetAs<component::K3CheckBox>();
    const auto& s = setting::MsgDef::stUserSettingsEndecoder::settinginfo();
    if (!box || !s) return;
    // The ids in kBoxes differ, so one tap changes one flag.
    for (const auto& [id, flag] : kBoxes)
        if (box->ID() == id) s->SetValue(flag, box->selected());
    s->send();
}

}  // namespace ui::chatsystem
