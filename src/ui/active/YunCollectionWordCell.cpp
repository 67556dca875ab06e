/*
 * Fills one exchange row cloned from a template. setComTbl has to run first, since it looks up the
 * panels and the button that showInfo and setState write to. setInfo stores the handler before it
 * draws the recipe, and a tap later hands that handler the row itself.
 */
#include "ui/active/YunCollectionWordCell.h"

#include <vector>

#include "component/K3Button.h"
#include "rt/Text.h"
#include "ui/active/YunAwardCells.h"
#include "ui/item/itembox.h"

namespace ui::active {

YunCollectionWordCell::YunCollectionWordCell(const std::shared_ptr<component::K3Component>& tpl) {
    if (tpl) clone(tpl);
}

void YunCollectionWordCell::setComTbl(const ComTbl& tbl) {
    m_cConsume = getPanel(tbl.consume);
    m_cAwards = getPanel(tbl.awards);
    m_cGetBtn = getButton(tbl.getBtn);
    if (m_cGetBtn) m_cGetBtn->addActionListener(rt::fn(this, &YunCollectionWordCell::onGet), 0);
    // Only the address is kept, so the table must outlive the row; until it is set, setState does
    // nothing.
    m_tbl = &tbl;
}

void YunCollectionWordCell::setInfo(const std::string& data, int index, const rt::Function& handler) {
    m_iIndex = index;
    m_fGetHandler = handler;
    showInfo(data);
}

void YunCollectionWordCell::showInfo(const std::string& data) {
    clearItems();
    const std::vector<std::string> entries = rt::split(data, "-");
    // Without this return, entries.end() - 1 and back() below would be undefined on an empty list.
    if (entries.empty()) return;
    // The materials (every entry but the last), then the reward on its own.
    std::vector<std::shared_ptr<item::itembox>> cells;
    // For "a-b-c" the materials are a and b, and c goes to the reward panel; a single entry leaves
    // the material panel empty.
    const std::vector<std::string> materials(entries.begin(), entries.end() - 1);
    YunAwardCells::fill(m_cConsume, materials, 0, kItemPitch, 0, cells);
    YunAwardCells::fill(m_cAwards, {entries.back()}, 0, kItemPitch, 0, cells);
}

void YunCollectionWordCell::setState(int state) {
    if (m_tbl) YunAwardCells::showButton(m_cGetBtn, state == STATE_CAN, m_tbl->can, m_tbl->cant);
}

void YunCollectionWordCell::onGet(rt::Event&) {
    if (m_fGetHandler) m_fGetHandler(rt::Value(sharedAs<YunCollectionWordCell>()));
}

void YunCollectionWordCell::clearItems() {
    YunAwardCells::clear(m_cConsume);
    YunAwardCells::clear(m_cAwards);
}

void YunCollectionWordCell::dispose() {
    if (isDisposed()) return;
    clearItems();
    m_fGetHandler = rt::Function();
    K3Panel::dispose();
}

}  // namespace ui::active
