/*
 * Requests another player's equipment and turns the answer into a filled window. The answer
 * arrives separately, so setotherid only sends and reciveInfo does the showing: it walks the items
 * once, making a cell for those whose slot has a panel and collecting the three picture ids that
 * setEqHuman then passes to the figure. cells_ remembers what was added to the panels, so that a
 * new answer and dispose can both take it away again through disposeCells.
 */
#include "ui/otherEqinfoDialog.h"

#include <algorithm>

#include "Game.h"
#include "StructDefines/stItemBase.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "creatures/MainPlayer.h"
#include "starling/utils/K3Filter.h"
#include "ui/bagsystem/MsgDef/GetOtherPlayerInfoEncoder.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/rank/rankCenterDialog.h"

namespace ui {

using StructDefines::stItem;

namespace {

// The layout panels of the fields eq_0 … eq_18, in that order.
constexpr int kSlotPanels[19] = {3, 5, 19, 7, 9, 11, 21, 12, 22, 10, 8, 20, 6, 4, 23, 24, 25, 26, 27};
// The dress ids of a body without clothes by sex (1 a man, 2 a woman), and a woman's when the
// answer gives none.
constexpr int kManBody = 30001;
constexpr int kWomanBody = 30002;
constexpr int kFemaleDefault = 100;
constexpr int kGemsCount = 20;

}  // namespace

otherEqinfoDialog::otherEqinfoDialog() : SingletonDialog("otherEqinfoDialog", kFromLayout) {}

// Looks the panel up by the item's slot number, an order different from that of eq_: slot 0 gives
// panel 4, which is eq_[13]. Slot 15 and numbers outside the table give -1.
int otherEqinfoDialog::panelOfSlot(int slot) {
    static constexpr int kPanels[26] = {4,  6,  5,  3,  7,  8,  9,  10, 12, 21, 11, 19, 22,
                                        23, 20, -1, 24, 25, 26, 27, 33, 34, 35, 36, 37, 38};
    return slot >= 0 && slot < 26 ? kPanels[slot] : -1;
}

// Within three ranges of slots, both ends included, the slot number is itself the index into
// LianTilst.
int otherEqinfoDialog::gemsOfSlot(int slot) {
    if (slot >= stItem::EQUIP_HEADDRESS && slot <= stItem::EQUIP_SPARE) return slot;
    if (slot >= stItem::EQUIP_HJ && slot <= stItem::EQUIP_DZ) return slot;
    if (slot >= stItem::EQUIP_DOULI && slot <= stItem::EQUIP_ZHANGU) return slot;
    return -1;
}

void otherEqinfoDialog::LoadokInit() {
    K3Dialog::LoadokInit();
    for (size_t i = 0; i < eq_.size(); ++i) eq_[i] = getPanel(kSlotPanels[i]);
    for (const int id : {kNameLabel, kGuildLabel})
        if (const auto l = getLabel(id)) l->setNativeFilter(starling::utils::K3Filter::nameNativeFilterArr());
    if (const auto l = getLabel(kGuildLabel)) {
        l->setAutoSize("horizontal");
        l->setHVAlign("left");
    }
    if (const auto b = getButton(kPageBtn)) {
        b->setTextFieldXY(0, 2);
        const auto& open = control::getme()->openBtnindexLst;
        b->setVisible(std::find(open.begin(), open.end(), "41") != open.end());
        b->addActionListener(rt::fn(this, [this](rt::Event& e) { onDown(e); }), 0);
    }
}

void otherEqinfoDialog::setotherid(const std::string& name) {
    auto m = std::make_shared<bagsystem::MsgDef::GetOtherPlayerInfoEncoder>();
    m->SetValue("btType", 0);
    m->SetValue("szName", name);
    m->send();
    m->Clear();
}

// Passing true disposes each cell as it leaves its panel; clearing the list leaves a second call
// nothing to do.
void otherEqinfoDialog::disposeCells() {
    for (const auto& cell : cells_)
        if (cell) cell->removeFromParent(true);
    cells_.clear();
}

void otherEqinfoDialog::reciveInfo(const std::shared_ptr<bagsystem::MsgDef::GetOtherPlayerInfoDecoder>& message) {
    if (!message) return;
    m_info = message;
    control::getme()->setBGpanelVisible(true, 1);
    setVisible(true);
    // Names from other players are shown as they are, never as markup.
    if (const auto l = getLabel(kNameLabel)) l->setText(message->GetValue("szName").toString());
    if (const auto l = getLabel(kGuildLabel)) l->setText(message->GetValue("szClanName").toString());
    eqLst = message->items;
    const int sex = message->GetValue("btSex").toInt();
    // The body shown when the loop below finds no clothes. A sex other than 1 or 2 is passed on as
    // the id itself, so 0 reaches setEqHuman as 0.
    int dress = sex == 1 ? kManBody : sex == 2 ? kWomanBody : sex;
    int weapon = 0;
    int wing = 0;
    LianTilst.clear();
    for (int k = 0; k < kGemsCount; ++k) LianTilst.push_back(message->GetValue("gems" + std::to_string(k)).toInt());
    // A second answer replaces the cells of the first.
    disposeCells();
    for (const auto& it : eqLst) {
        if (!it || !it->location) continue;
        const int slot = it->location->btIndex;
        const auto& base = it->ItemBase;
        // The wing has no panel, so it must be caught before the lookup, which would skip it. It
        // gives the figure its icon, where clothes and weapon give their looks.
        if (slot == stItem::EQUIP_WING) {
            if (base) wing = base->icon;
            continue;
        }
        const int panelId = panelOfSlot(slot);
        const auto panel = panelId > 0 ? getPanel(panelId) : nullptr;
        if (!panel) continue;
        auto cell = std::make_shared<item::itembox>(item::itembox::kDefaultType);
        cell->isShowOpera = false;
        cell->setitem(it);
        // LianTilst holds 20 values, so a slot numbered 20 or more that passes gemsOfSlot gets 0
        // instead of a read past the end.
        if (const int k = gemsOfSlot(slot); k >= 0)
            cell->m_liantinum = static_cast<size_t>(k) < LianTilst.size() ? LianTilst[static_cast<size_t>(k)] : 0;
        panel->addChild(cell);
        cells_.push_back(cell);
        if (slot == stItem::EQUIP_CLOTHES && base) dress = base->looks;
        if (slot == stItem::EQUIP_WEAPONS && base) weapon = base->looks;
    }
    setEqHuman(dress, weapon, wing);
}

void otherEqinfoDialog::setEqHuman(int dress, int weapon, int wing) {
    // The replacement comes before the comparison, so showing the same body again loads nothing.
    if (dress == 0 && Game::mainPlayer() && Game::mainPlayer()->isFemale()) dress = kFemaleDefault;
    m_figure.setEqHuman(dress, weapon, wing, getPanel(kFigurePanel));
}

void otherEqinfoDialog::onDown(rt::Event&) {
    const auto first = getPanel(kEquipPage);
    const auto second = getPanel(kSecondPage);
    // Each page is flipped on its own, so they alternate only if exactly one was visible before
    // the tap.
    if (first) first->setVisible(!first->isVisible());
    if (second) second->setVisible(!second->isVisible());
    const auto b = getButton(kPageBtn);
    if (!b) return;
    // The caption names the page that the next tap brings up, not the one in view.
    if (first && first->isVisible()) {
        b->setText("魔 饰");
        b->setBgImage("otherhero_Btn8", "1", false);
    } else if (second && second->isVisible()) {
        b->setText("角 色");
        b->setBgImage("otherhero_Btn9", "1", false);
    }
}

void otherEqinfoDialog::onClose() {
    LianTilst.clear();
    const auto hud = control::getme();
    // Closing disposes the window, which releases the figure's pictures.
    hud->ClosethisDialog(std::static_pointer_cast<K3Dialog>(shared_from_this()));
    // The cover is switched on again after the close if the rank window is still visible.
    if (const auto rank = rank::rankCenterDialog::instance(); rank && rank->isVisible()) hud->setBGpanelVisible(true, 1);
}

void otherEqinfoDialog::dispose() {
    if (isDisposed()) return;
    // The cells go first, before the base class takes down the window around them.
    disposeCells();
    K3Dialog::dispose();
    m_figure.dispose();
}

}  // namespace ui
