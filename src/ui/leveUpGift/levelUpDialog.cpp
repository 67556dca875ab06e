/*
 * Presents the gift for a reached level and sends the claim to the server. LoadokInit reads the
 * gift table, so it must run before setInfo: until then no key is found and setInfo closes the
 * window. setInfo keeps the level in cur_level, which showLevel draws and onGetItmes later sends.
 * Both a missing gift and a claim end in closeThrough.
 */
#include "ui/leveUpGift/levelUpDialog.h"

#include "Game.h"
#include "component/K3Button.h"
#include "component/K3Panel.h"
#include "creatures/MainPlayer.h"
#include "rt/Convert.h"
#include "rt/Event.h"
#include "rt/Text.h"
#include "starling/utils/BdfManager.h"
#include "ui/StrongEqManager.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"

namespace ui::leveUpGift {

namespace {

constexpr const char* kDigitImage = "lvupaward_num";

}  // namespace

levelUpDialog::levelUpDialog() : SingletonDialog("levelupItems", kFromLayout) {}

void levelUpDialog::LoadokInit() {
    K3Dialog::LoadokInit();
    requireControl<component::K3Button>(kClaimButton, "button")->addActionListener(rt::fn(this, &levelUpDialog::onGetItmes), 0);
    (void)requireControl<component::K3Panel>(kCells, "panel");
    (void)requireControl<component::K3Panel>(kDigits, "panel");
    initAwardsData();
}

void levelUpDialog::initAwardsData() {
    const auto t = starling::utils::BdfManager::getGlobalString("levelupeq", 0);
    if (!t) return;
    const std::vector<std::string> entries = rt::split(*t, "^");
    // The loop starts at 1, so whatever stands before the first "^" is ignored. In
    // "^30+1+2#501=1+502=3" the key is "30+1+2" and the award list "501=1+502=3".
    for (size_t i = 1; i < entries.size(); ++i) {
        if (entries[i].empty()) continue;
        const std::vector<std::string> parts = rt::split(entries[i], "#");
        // Without "#" the entry names its key alone: no gift.
        lstobj[parts[0]] = parts.size() > 1 ? parts[1] : std::string();
    }
}

void levelUpDialog::setInfo(const std::string& lvlstr) {
    cur_level = lvlstr;
    showLevel();
    const auto cells = getPanel(kCells);
    // Old cells go before the look-up, so a repeated call does not mix two gifts.
    if (cells) cells->removeChildren(0, -1, true);
    const auto& player = Game::mainPlayer();
    // The level text is used as given, so it has to match the table's spelling exactly: "030"
    // would not find "30". Without a player, sex and job both count as 0.
    const std::string key =
        lvlstr + "+" + std::to_string(player ? player->m_nSex : 0) + "+" + std::to_string(player ? player->m_nJob : 0);
    const auto found = lstobj.find(key);
    // An entry listed without awards is treated like a missing one.
    if (found == lstobj.end() || found->second.empty() || !cells) {
        closeThrough();
        return;
    }
    const std::vector<std::string> items = rt::split(found->second, "+");
    // The gap is negative, so the step is smaller than the cell's unscaled width.
    const int step = item::itembox::ITEM_WIDTH + ITEM_GAP;
    for (size_t i = 0; i < items.size(); ++i) {
        auto cell = std::make_shared<item::itembox>(item::itembox::kOwnTapType);
        cell->isShowOpera = false;
        cell->setScaleX(ITEM_SCALE);
        cell->setScaleY(ITEM_SCALE);
        const std::vector<std::string> pair = rt::split(items[i], "=");
        // An award without "=" is shown with count 0: "501" gives item 501 and count 0.
        cell->setItemIdandCount(rt::parseIntLenient(pair[0], 10), pair.size() > 1 ? rt::parseIntLenient(pair[1], 10) : 0, 0, 0, 0);
        cell->setPosition(static_cast<double>(step) * static_cast<double>(i), 0);
        cells->addChild(cell);
    }
    const int n = static_cast<int>(items.size());
    // The row has one gap fewer than cells. With the 75 step, three cells make 83 * 3 - 2 * 8 =
    // 233.
    cells->setWidth(item::itembox::ITEM_WIDTH * n + (n - 1) * ITEM_GAP);
    // The row is centred in the parent and then moved 8 to the right: a parent of 400 and a row of
    // 233 give x = 91.5.
    if (const auto parent = cells->parent()) cells->setX((parent->width() - cells->width()) * 0.5 + 8);
}

void levelUpDialog::showLevel() {
    // Before the first setInfo there is no level to draw.
    if (cur_level.empty()) return;
    setTexNumber(cur_level, getPanel(kDigits), kDigitImage, LEVEL_NUM_GAP);
}

void levelUpDialog::setTexNumber(const std::string& numStr, const std::shared_ptr<component::K3Panel>& panel,
                                 const std::string& imageName, int width) {
    if (!panel) return;
    panel->removeChildren(0, -1, true);
    // Each character picks its own image, so numStr should hold digits only. "30" draws image 3 at
    // x 0 and image 0 at x 34 with the level gap.
    for (size_t i = 0; i < numStr.size(); ++i) {
        auto digit = std::make_shared<component::K3Panel>();
        digit->setBgImage(imageName + numStr[i], "1", false);
        digit->setX(static_cast<double>(width) * static_cast<double>(i));
        panel->addChild(digit);
    }
}

void levelUpDialog::onGetItmes(rt::Event&) {
    // The window closes without waiting for an answer. The request carries only the level, not the
    // items shown.
    lua::LuaScript::sendLuaPack("quest_plvgetitem", cur_level, 1, false, false);
    StrongEqManager::Instance()->isChangeEq = true;
    closeThrough();
}

void levelUpDialog::closeThrough() {
    // The shared pointer holds the window through the close. Without an interface instance the
    // window closes itself.
    const auto self = sharedAs<component::K3Dialog>();
    if (const auto hud = control::instance()) {
        hud->ClosethisDialog(self);
    } else {
        Close();
    }
}

void levelUpDialog::dispose() {
    // A second call returns here, so the cells are cleared and the base class's dispose is run
    // only once.
    if (isDisposed()) return;
    if (const auto cells = getPanel(kCells)) cells->removeChildren(0, -1, true);
    SingletonDialog::dispose();
}

}  // namespace ui::leveUpGift
