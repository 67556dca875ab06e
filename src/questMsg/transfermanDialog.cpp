/*
 * Wires the window's controls once its layout is ready and turns a click into a travel script or a
 * packet. LoadokInit hooks up the layout's own buttons, which the handlers later tell apart by ID,
 * and then builds the grid, whose buttons carry their command as extend data instead. A handler
 * acts first and closes the window through closeMe afterwards. m_bIsNpcClick is read at click
 * time, so a value set after the window has opened still counts.
 */
#include "questMsg/transfermanDialog.h"

#include <iterator>

#include "component/K3Button.h"
#include "component/K3Panel.h"
#include "rt/Event.h"
#include "rt/Text.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"

namespace questMsg {

namespace {

constexpr const char* kSection = "transferman";
// The script of a fixed button is kFixed[id - kFixedFirst], so the order of the scripts must
// follow the order of the button IDs.
constexpr int kFixedFirst = 6;
constexpr const char* kFixed[] = {"findpoint`1000`57`35", "findpoint`1003`45`45", "findpoint`1001`57`39",
                                  "findpoint`1002`61`56"};
constexpr int kHookBtns[] = {10, 11};
constexpr int kGridPanel = 12;
constexpr int kCoverPanel = 15;
constexpr int kColumns = 4;
constexpr uint32_t kNameColour = 15392669;
constexpr int kFontSize = 26;

std::string sectionText(int id) { return starling::utils::BdfManager::getGlobalString(kSection, id).value_or(""); }

int idOf(rt::Event& e) {
    const auto b = e.currentTargetAs<component::K3Button>();
    // 0 matches neither the hook buttons nor the fixed ones, so their handlers then only close the
    // window.
    return b ? b->ID() : 0;
}

}  // namespace

transfermanDialog::transfermanDialog() : SingletonDialog("transferm", kFromLayout) {}

void transfermanDialog::LoadokInit() {
    K3Dialog::LoadokInit();
    needSpaceClose = true;
    for (size_t i = 0; i < std::size(kHookBtns); ++i) {
        const auto b = requireControl<component::K3Button>(kHookBtns[i], "button");
        // Text 0 is the destination table, so the hook buttons start at text 1: button 10 gets
        // text 1, button 11 text 2.
        b->setExtendData(rt::Value(sectionText(static_cast<int>(i) + 1)));
        b->addActionListener(rt::fn(this, &transfermanDialog::onHook), 0);
    }
    for (int id = kFixedFirst; id < kFixedFirst + static_cast<int>(std::size(kFixed)); ++id) {
        const auto b = requireControl<component::K3Button>(id, "button");
        b->setFontnativeFilters(starling::utils::K3Filter::showBtnFilterArr());
        b->addActionListener(rt::fn(this, &transfermanDialog::__onChangezc), 0);
    }
    // Must be set before initAllBtns runs, which adds its buttons to this panel.
    m_cBtnGropPanel = requireControl<component::K3Panel>(kGridPanel, "panel");
    requireControl<component::K3Panel>(kCoverPanel, "panel")->setTouchable(false);
    initAllBtns();
}

void transfermanDialog::initAllBtns() {
    const auto entries = rt::split(sectionText(0), "#");
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].empty()) continue;
        const auto fields = rt::split(entries[i], ",");
        const std::string name = fields[0];
        const std::string command = fields.size() > 1 ? fields[1] : std::string();
        if (name.empty()) continue;
        auto b = std::make_shared<component::K3Button>(nullptr, "", "atlas");
        b->setBgImage("transf_btn", "1,21", false);
        b->setSize(BTN_WIDTH, BTN_HEIGHT);
        b->setTextColor(kNameColour);
        b->setText(name);
        b->setExtendData(rt::Value(command));
        b->setFontSize(kFontSize);
        b->addActionListener(rt::fn(this, &transfermanDialog::onTransfer), 0);
        // The cell follows from the entry's place in the table, so a skipped entry leaves a gap.
        // Entry 5 lands in column 1, row 1: x = 227 + 30 = 257, y = 58 + 38 = 96.
        const int n = static_cast<int>(i);
        b->setX((n % kColumns) * (BTN_WIDTH + GAP_H));
        b->setY((n / kColumns) * (BTN_HEIGHT + GAP_V));
        b->setTextFieldXY(8, 2);
        b->readjustSize(true);
        m_cBtnGropPanel->addChild(b);
    }
}

void transfermanDialog::onTransfer(rt::Event& e) {
    const auto b = e.currentTargetAs<component::K3Button>();
    if (!b) return;
    const std::string command = b->getExtendData().toString();
    if (command.empty()) return;
    ui::lua::LuaScript::excuteScript(command, m_bIsNpcClick);
    closeMe();
}

void transfermanDialog::onHook(rt::Event& e) {
    const int id = idOf(e);
    if (id == kHookBtns[0] || id == kHookBtns[1])
        ui::lua::LuaScript::sendLuaPack("guaji_enter", id == kHookBtns[0] ? "0" : "1", 1, false, false);
    closeMe();
}

void transfermanDialog::__onChangezc(rt::Event& e) {
    // Button 8 gives 2, the third script; the 0 of a missing button gives -6, which the range
    // check drops.
    const int at = idOf(e) - kFixedFirst;
    if (at >= 0 && at < static_cast<int>(std::size(kFixed)))
        ui::lua::LuaScript::excuteScript(kFixed[at], m_bIsNpcClick);
    closeMe();
}

void transfermanDialog::onClose() { closeMe(); }

void transfermanDialog::closeMe() { ui::control::getme()->ClosethisDialog(sharedAs<component::K3Dialog>()); }

void transfermanDialog::dispose() {
    // The panel is null when the layout never loaded. Index 0 is taken each time because a removal
    // moves the remaining children down.
    if (m_cBtnGropPanel) {
        while (m_cBtnGropPanel->numChildren() > 0) m_cBtnGropPanel->removeChildAt(0, true);
    }
    SingletonDialog::dispose();
}

}  // namespace questMsg
