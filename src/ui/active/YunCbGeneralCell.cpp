/*
 * Fills one reward row from its field list and switches it between claimable, stamped and not
 * claimable. Data and state arrive separately: setInfo builds the name, stamp image and item
 * cells, and setState then chooses which of stamp, label and button shows. setState takes the
 * button's caption from the reward kind in the data, so setInfo has to run first. A tap hands the
 * row to the stored function; the row does not change its own state.
 */
#include "ui/active/YunCbGeneralCell.h"

#include <algorithm>

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "rt/Log.h"
#include "starling/utils/BdfManager.h"
#include "ui/active/YunAwardCells.h"
#include "ui/item/itembox.h"

namespace ui::active {

YunCbGeneralCell::YunCbGeneralCell(const std::shared_ptr<component::K3Component>& tpl) {
    if (tpl) clone(tpl);
    m_cBtn = getButton(kBtn);
    if (m_cBtn) m_cBtn->addActionListener(rt::fn(this, &YunCbGeneralCell::onTouched));
    m_cgotPanel = getPanel(kGotPanel);
    if (m_cgotPanel) m_cgotPanel->setVisible(false);
    m_cNamePanel = getPanel(kNamePanel);
    m_cNameLabel = m_cNamePanel ? m_cNamePanel->getLabel(kNameLabel) : getLabel(kNameLabel);
    if (m_cNameLabel) {
        m_cNameLabel->setHVAlign("topleft");
        m_cNameLabel->setAutoSize("horizontal");
    }
    m_cItemPanel = getPanel(kItemPanel);
    m_cCantLabel = getLabel(kCantLabel);
    // A copy shows its parts; the label keeps the template's look until the first state.
    if (const auto panel = std::dynamic_pointer_cast<component::K3Panel>(tpl); panel && m_cCantLabel)
        if (const auto shown = panel->getLabel(kCantLabel)) m_cCantLabel->setVisible(shown->visible());
}

void YunCbGeneralCell::setInfo(int index, const std::vector<std::string>& data) {
    // A row that shows this reward already keeps its name and item cells (an answer of states
    // only fills every row again).
    if (m_filled && index == m_index && data == m_data) return;
    m_filled = true;
    m_index = index;
    m_data = data;
    // Kind "lq" gets the claimed stamp, any other kind the bought one; whether the stamp shows is
    // left to setState.
    if (m_cgotPanel) m_cgotPanel->setBgImage(field(1) == "lq" ? "celebration_got" : "celebration_buyed", "1");
    setName();
    initItems();
}

void YunCbGeneralCell::setName() {
    if (!m_cNameLabel) return;
    m_cNameLabel->setText(field(3));
    const double textWidth = m_cNameLabel->gettextBounds().width;
    m_cNameLabel->setWidth(textWidth);
    // The room left of 244 after the text: a name 200 wide at x 20 leaves 24, not above 30, and
    // takes the second image; one 150 wide leaves 74 and takes the first.
    const int room = static_cast<int>(SMALL_WIDTH - (textWidth + m_cNameLabel->x()));
    if (m_cNamePanel)
        m_cNamePanel->setBgImage(room <= CHANGE_GAP ? "celebration_itemNameBg2" : "celebration_itemNameBg1", "1");
}

void YunCbGeneralCell::removeItems() {
    for (const auto& i : m_items) i->removeFromParent(true);
    m_items.clear();
}

void YunCbGeneralCell::initItems() {
    removeItems();
    const size_t end = std::min(m_data.size(), AWARD_BEGIN + YunAwardCells::kCellCap);
    if (m_data.size() > end) rt::trace("celebration reward: items past", YunAwardCells::kCellCap, "dropped");
    for (size_t i = AWARD_BEGIN; i < end; ++i) {
        auto cell = YunAwardCells::make(m_data[i]);
        // The scale does not change the pitch of 66 + 12 = 78: the third item, data index 6, sits
        // at x 156.
        cell->setX(double(i - AWARD_BEGIN) * (ITEM_WIDTH + GAP_HORIZONTAL));
        cell->setScale(ITEM_SCALE);
        if (m_cItemPanel) m_cItemPanel->addChild(cell);
        m_items.push_back(std::move(cell));
    }
}

void YunCbGeneralCell::setState(int state) {
    m_state = state;
    if (m_cgotPanel) m_cgotPanel->setVisible(state == STATE_GOT);
    if (m_cCantLabel) m_cCantLabel->setVisible(false);
    if (m_cBtn) {
        m_cBtn->setVisible(state != STATE_GOT);
        m_cBtn->setTouchable(state == STATE_CAN);
        // Emptied first, so that only the claimable state below gives the button a caption.
        m_cBtn->setText("");
    }
    if (state == STATE_CAN) {
        if (m_cBtn) {
            m_cBtn->setBgImage("celebration_btn3", "1,21", false);
            m_cBtn->setText(starling::utils::BdfManager::globalText("system", field(1) == "gm" ? 20 : 21));
        }
    } else if (state == STATE_CANT) {
        if (m_cCantLabel) m_cCantLabel->setVisible(true);
        if (m_cBtn) m_cBtn->setVisible(false);
    }
}

std::string YunCbGeneralCell::getKey() const { return field(0); }

std::string YunCbGeneralCell::getOpenDay() const { return field(2); }

void YunCbGeneralCell::onTouched(rt::Event&) {
    if (m_fOnTouched) m_fOnTouched(rt::Value(sharedAs<YunCbGeneralCell>()));
}

void YunCbGeneralCell::dispose() {
    if (isDisposed()) return;
    removeItems();
    // The item cells are gone, so the same data must not count as already shown.
    m_filled = false;
    m_fOnTouched = rt::Function();
    K3Panel::dispose();
}

}  // namespace ui::active
