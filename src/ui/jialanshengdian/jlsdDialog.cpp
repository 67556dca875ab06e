/*
 * Lets the player exchange at the sanctuary's NPC and shows the counts the server reports. A
 * button click only sends a request; the labels change when the answer arrives in OnScriptMsg, or
 * when setlab is called from outside. The wording comes from the "jlsd_str" texts, into which the
 * reply's fields are put.
 */
#include "ui/jialanshengdian/jlsdDialog.h"

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "rt/Convert.h"
#include "rt/Text.h"
#include "rt/Value.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/ReplyFields.h"
#include "starling/utils/sprintf.h"
#include "ui/lua/LuaScript.h"

namespace ui::jialanshengdian {

namespace {

constexpr int kDescription = 1;
constexpr int kFirstCount = 4;
constexpr int kSecondCount = 6;
constexpr int kMain = 8;
constexpr int kValueA = 14;
constexpr int kValueB = 15;
constexpr int kClose = 13;

std::string text(int id) { return starling::utils::BdfManager::globalText("jlsd_str", id); }

// The value goes in as a string, just as the reply carried it, without being parsed to a number.
std::string formatted(int id, const std::string& value) { return starling::utils::sprintf(text(id), rt::Value(value)); }

// The part before the backtick names this dialog's reply route, so the answer comes back to
// OnScriptMsg.
void exchange(const char* args) { lua::LuaScript::sendLuaPack("JiaLanshengdian_Duihuan", args, 1, false, false); }

}  // namespace

void jlsdDialog::LoadokInit() {
    K3Dialog::LoadokInit();
    for (int id : {10, 11, 12, kClose})
        requireControl<component::K3Button>(id, "button")->addActionListener(rt::fn(this, &jlsdDialog::onClick), 0);
    const auto description = requireControl<component::K3Label>(kDescription, "label");
    description->setHVAlign("left");
    description->setWordWrap(true);
    description->setAutoSize("vertical");
    description->setHtmlText(text(3));
    for (int id : {kMain, kValueA, kValueB, kFirstCount, kSecondCount})
        requireControl<component::K3Label>(id, "label")->setHVAlign("left");
}

void jlsdDialog::onClick(rt::Event& e) {
    const auto b = e.currentTargetAs<component::K3Button>();
    // An event whose target is not a K3Button gives 0 and falls through to the default, which does
    // nothing. The button ids run against the exchange numbers: 10 sends 3 and 12 sends 1.
    switch (b ? b->ID() : 0) {
    case 10: exchange("jlsdDialog`3,3"); break;
    case 11: exchange("jlsdDialog`2,2"); break;
    case 12: exchange("jlsdDialog`1,1"); break;
    case kClose: onCloseW(); break;
    default: break;
    }
}

void jlsdDialog::onCloseW() { setVisible(false); }

void jlsdDialog::setlab(const std::optional<std::string>& value) {
    // The text is captured by value because the function may run only after this call has
    // returned, when the caller's string may be gone.
    whenLaidOut([this, t = value.value_or("null")] {
        if (const auto l = getLabel(kMain)) l->setText(t);
    });
}

void jlsdDialog::OnScriptMsg(const std::vector<std::string>& arr) {
    if (isDisposed()) return;
    // Field 0 is the command, so the field numbers below equal the split positions.
    // "4+10+20+30+40+50+60+70+80" puts 10 into label 8, 60 into 14, 50 into 15, and ends the
    // captions of 4 and 6 with x30 and x80.
    const auto f = rt::split(starling::utils::ReplyFields::at(arr, 0), "+");
    const int command = rt::parseIntLenient(starling::utils::ReplyFields::at(f, 0), 10);
    if (command < 1 || command > 4) return;
    const auto set = [this](int id, const std::string& t) {
        if (const auto l = getLabel(id)) l->setText(t);
    };
    set(kMain, formatted(5, starling::utils::ReplyFields::at(f, 1)));
    // Answers 1 to 3 carry one value only, so the other labels keep what the last opening reply
    // wrote.
    if (command != 4) return;
    set(kValueA, formatted(6, starling::utils::ReplyFields::at(f, 6)));
    set(kValueB, formatted(6, starling::utils::ReplyFields::at(f, 5)));
    set(kFirstCount, text(7) + "x" + starling::utils::ReplyFields::at(f, 3));
    set(kSecondCount, text(8) + "x" + starling::utils::ReplyFields::at(f, 8));
}

}  // namespace ui::jialanshengdian
