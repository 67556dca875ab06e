/*
 * Shows the first-recharge package and lets the player claim it or go on to recharge. Two server
 * paths feed it: SetAwardsData stores the package in the static m_aItemsData, and OnScriptMsg
 * handles the state and the claim's result. LoadokInit builds the cells from the stored package
 * and only then asks for the state, which decides between the two buttons or closes the window.
 */
#include "ui/topup/FirstTopUpDialog.h"

#include "component/K3Button.h"
#include "component/K3Panel.h"
#include "component/SessionScope.h"
#include "rt/Text.h"
#include "rt/Value.h"
#include "starling/utils/BdfManager.h"
#include "StructDefines/stItem.h"
#include "starling/utils/ReplyFields.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/lua/LuaScript.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"
#include "ui/topup/openRecharge.h"

namespace ui::topup {

namespace {
constexpr const char* kFunction = "shouchong_sys";
constexpr int kClaimed = 99;
int intOf(const std::string& s) { return starling::utils::ReplyFields::read32(s); }
}  // namespace

void FirstTopUpDialog::SetAwardsData(const std::vector<std::string>& parts) {
    // Checked before the clear, so a reply without a package leaves the stored one untouched.
    if (parts.size() < 3 || parts[2].empty()) return;
    m_aItemsData.clear();
    // "101=1=1-102=5=0=7" becomes two field lists, {101, 1, 1} and {102, 5, 0, 7}.
    for (const std::string& item : rt::split(parts[2], "-")) m_aItemsData.push_back(rt::split(item, "="));
}

void FirstTopUpDialog::LoadokInit() {
    SingletonDialog::LoadokInit();
    if (auto p = getPanel(kSection)) p->setVisible(true);
    if (auto b = getButton(kCloseBtn)) b->addActionListener(rt::fn(this, &FirstTopUpDialog::onCloseBtn));
    if (auto b = getButton(kTopUpBtn)) b->addActionListener(rt::fn(this, &FirstTopUpDialog::onTopUp));
    if (auto b = getButton(kGetBtn)) b->addActionListener(rt::fn(this, &FirstTopUpDialog::onGet));
    // The cells come from the stored package, since the state reply handled below carries no
    // items.
    initItmes();
    lua::LuaScript::sendLuaPack(kFunction, "FirstTopUpDialog`1,0", 1, false, false);
}

void FirstTopUpDialog::initItmes() {
    // Existing cells end the call, so calling it again adds no second set. With no package stored,
    // the strip stays empty.
    if (m_aItemsData.empty() || !m_items.empty()) return;
    const auto strip = getPanel(kItems);
    if (!strip) return;
    for (size_t i = 0; i < m_aItemsData.size(); ++i) {
        const auto& f = m_aItemsData[i];
        // An item text without id, count and bound flag is no item.
        if (f.size() < 3) continue;
        auto cell = std::make_shared<item::itembox>(item::itemboxContainerPanel::TYPE_RAPE);
        cell->isShowOpera = false;
        cell->setItemIdandCount(intOf(f[0]), intOf(f[1]), 0, 0, intOf(f[2]));
        // The optional fourth field is the strengthening level. It goes both into the item's
        // record and to the cell, and only after setItemIdandCount has given the cell its item.
        if (f.size() >= 4) {
            const int level = intOf(f[3]);
            if (const auto& rec = cell->getStitem()) rec->btStrengCount = level;
            cell->changeQHCount(level);
        }
        // Cells are 82 + 8 = 90 apart, placed by their index in the package.
        cell->setPosition(static_cast<int>((ITEM_WIDTH + ITEM_GAP) * i), 0);
        strip->addChild(cell);
        m_items.push_back(std::move(cell));
    }
}

void FirstTopUpDialog::clearItems() {
    for (const auto& c : m_items) c->dispose();
    m_items.clear();
}

void FirstTopUpDialog::OnScriptMsg(const std::vector<std::string>& args) {
    if (args.empty()) return;
    const std::vector<std::string> p = rt::split(args[0], "+");
    if (p.size() < 2) return;
    switch (intOf(p[0])) {
        case 1:
            setState(intOf(p[1]));
            break;
        case 2:
            // "2+99" is a successful claim: the package is dropped, so a later window builds no
            // cells from it, and this window closes. Any other result shows message 201 and leaves
            // the window open.
            if (intOf(p[1]) == kClaimed) {
                m_aItemsData.clear();
                onClose();
            } else {
                tipmsg::setServerGlobalStringMsg(starling::utils::BdfManager::globalText("system", 201), 6,
                                                 std::static_pointer_cast<component::K3Dialog>(shared_from_this()));
            }
            break;
        default:
            break;
    }
}

void FirstTopUpDialog::setState(int state) {
    // After this return only states other than 1 remain. State 2 shows the recharge button, and
    // the others show the claim button, so exactly one of the two is visible.
    if (state == STATE_HAVEGOT) {
        onClose();
        return;
    }
    if (auto b = getButton(kTopUpBtn)) b->setVisible(state == STATE_NOTOPUP);
    if (auto b = getButton(kGetBtn)) b->setVisible(state != STATE_NOTOPUP);
}

void FirstTopUpDialog::onGet(rt::Event&) { lua::LuaScript::sendLuaPack(kFunction, "FirstTopUpDialog`2,1", 1, false, false); }

void FirstTopUpDialog::onTopUp(rt::Event&) {
    openRecharge(std::static_pointer_cast<component::K3Dialog>(shared_from_this()));
}

void FirstTopUpDialog::onCloseBtn(rt::Event&) { onClose(); }

void FirstTopUpDialog::onClose() {
    // The main screen's reply of this number, 25, is the one that carries the package and its
    // state.
    lua::LuaScript::sendLuaPack(kFunction, "control`25,0", 1, false, false);
    control::getme()->ClosethisDialog(std::static_pointer_cast<component::K3Dialog>(shared_from_this()));
}

void FirstTopUpDialog::dispose() {
    if (isDisposed()) return;
    // Only the window's cells are released here; the static package stays for the next window.
    clearItems();
    SingletonDialog::dispose();
}

namespace {

// The server's first top-up package, sent anew to every role.
[[maybe_unused]] const bool kJoined = component::SessionScope::join(
    component::Lifetime::Session, "ui::topup::FirstTopUpDialog awards", [] {
        // Empties the package at the end of a session, as it is static and no window's dispose
        // touches it.
        FirstTopUpDialog::m_aItemsData.clear();
    });

}  // namespace

}  // namespace ui::topup
