/*
 * Fills a gift row from its text and passes claims on to its owner. setComTbl has to run first, as
 * it looks up the panels and the button that setInfo, setState and clearItems work on. A tap then
 * travels through onGet to the stored handler, with the row itself as the argument.
 */
#include "ui/active/YunFestivalGiftCell.h"

#include <algorithm>
#include <vector>

#include "component/K3Button.h"
#include "rt/Convert.h"
#include "rt/Text.h"
#include "ui/active/YunAwardCells.h"
#include "ui/item/itembox.h"

namespace ui::active {

YunFestivalGiftCell::YunFestivalGiftCell(const std::shared_ptr<component::K3Component>& tpl) {
    if (tpl) clone(tpl);
    setVisible(false);
}

void YunFestivalGiftCell::setComTbl(const ComTbl& tbl, const rt::Function& handler) {
    m_cAwardPanel = getPanel(tbl.panel);
    m_cConsumePanel = getPanel(tbl.consume);
    m_cGetBtn = getButton(tbl.getBtn);
    if (m_cGetBtn) m_cGetBtn->addActionListener(rt::fn(this, &YunFestivalGiftCell::onGet), 0);
    m_fGetHandler = handler;
    // Only the address is kept, so the table must outlive the row; setState reads the image names
    // from it.
    m_tbl = &tbl;
}

void YunFestivalGiftCell::setInfo(const std::string& info) {
    clearItems();
    if (info.empty()) return;
    const std::vector<std::string> parts = rt::split(info, "-");
    m_iIndex = rt::parseIntLenient(parts[0]);
    const double pitch = item::itembox::ITEM_WIDTH + ITEM_GAP;
    // The index and the consumed item take the first two parts, which leaves room for kCellCap
    // awards.
    const size_t end = std::min(parts.size(), size_t(2) + YunAwardCells::kCellCap);
    for (size_t i = 1; i < end; ++i) {
        if (parts[i].empty()) continue;
        auto cell = YunAwardCells::make(parts[i]);
        const auto& panel = i == 1 ? m_cConsumePanel : m_cAwardPanel;
        // The position follows the part number: if part 3 is empty, part 4 still stands two
        // pitches in.
        cell->setX(i == 1 ? 0 : double(i - 2) * pitch);
        if (panel) panel->addChild(cell);
    }
}

void YunFestivalGiftCell::setState(int state) {
    if (m_tbl) YunAwardCells::showButton(m_cGetBtn, state == STATE_CAN, m_tbl->can, m_tbl->cant);
}

void YunFestivalGiftCell::onGet(rt::Event&) {
    if (m_fGetHandler) m_fGetHandler(rt::Value(sharedAs<YunFestivalGiftCell>()));
}

void YunFestivalGiftCell::clearItems() {
    YunAwardCells::clear(m_cConsumePanel);
    YunAwardCells::clear(m_cAwardPanel);
}

void YunFestivalGiftCell::dispose() {
    if (isDisposed()) return;
    clearItems();
    m_fGetHandler = rt::Function();
    K3Panel::dispose();
}

}  // namespace ui::active
