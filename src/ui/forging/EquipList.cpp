/*
 * Fills a fixed set of cells from either the worn or the carried equipment and keeps single
 * redraws in step with the view shown. build creates the cells; showWorn and showBag then refill
 * them and set bagtmptype, which the single redraws consult. In views that list items one after
 * another, tmp_bagEqLocals runs parallel to the cells: entry n is the id shown in cell n.
 */
#include "ui/forging/EquipList.h"

#include <algorithm>

#include "StructDefines/stItem.h"
#include "StructDefines/stItemBase.h"
#include "component/K3Panel.h"
#include "component/K3TouchSheet.h"
#include "ui/bag.h"
#include "ui/character/characterDialog.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"

namespace ui::forging {

using StructDefines::stItem;
using item::itembox;

void EquipList::build(const std::shared_ptr<component::K3TouchSheet>& sheet) {
    sheet_ = sheet;
    if (!sheet_) return;
    for (int k = 0; k < shape_.cells; ++k) {
        auto c = std::make_shared<component::K3Panel>();
        c->setBgImage(shape_.background, "1", false);
        c->setSize(itembox::ITEM_WIDTH, itembox::ITEM_HEIGHT);
        // Cells run row by row: with the header's default shape, cell 5 is column 1 of row 1, at x
        // 101 and y 97 + 14 = 111.
        c->setPosition((k % shape_.columns) * shape_.stepX, (k / shape_.columns) * shape_.stepY + shape_.top);
        c->addChild(std::make_shared<itembox>(shape_.cellType));
        sheet_->addChild(c);
    }
}

int EquipList::count() const { return sheet_ ? sheet_->getContentNumChild() : 0; }

std::shared_ptr<component::K3Panel> EquipList::cell(int i) const {
    // An index outside the list gives null, and boxes then returns nothing, so a slot without a
    // cell is passed over.
    if (!sheet_ || i < 0 || i >= count()) return nullptr;
    return std::dynamic_pointer_cast<component::K3Panel>(sheet_->getContentChild(i));
}

std::vector<std::shared_ptr<itembox>> EquipList::boxes(int i) const {
    std::vector<std::shared_ptr<itembox>> out;
    if (const auto c = cell(i))
        for (int k = 0; k < c->numChildren(); ++k)
            if (auto box = std::dynamic_pointer_cast<itembox>(c->getChildAt(k))) out.push_back(box);
    return out;
}

template <class F>
void EquipList::eachBox(F&& f) const {
    for (int i = 0; i < count(); ++i)
        for (const auto& box : boxes(i)) f(*box);
}

void EquipList::showWorn() {
    Clearitem();
    // The cells were emptied while still in the sheet, as eachBox reaches only those. The empty
    // check keeps a repeated worn view from taking out more cells, and collecting before removing
    // keeps the indices steady.
    if (m_removeItems.empty() && sheet_) {
        for (int i = shape_.wornCells; i < count(); ++i)
            if (auto c = cell(i)) m_removeItems.push_back(c);
        for (const auto& c : m_removeItems) c->removeFromParent(false);
    }
    tmp_bagEqLocals.clear();
    int n = 0;
    for (const auto& it : character::characterDialog::getEquipArr()->items()) {
        if (!it || !it->location) continue;
        const int slot = it->location->btIndex;
        if (slot == shape_.skippedSlot) continue;
        if (!shape_.wornFilter) {
            // Without a worn filter the slot number is the cell number, and no id is listed.
            for (const auto& box : boxes(slot)) box->setitem(it);
            continue;
        }
        if (n >= count()) break;
        if (!shape_.wornFilter(*it)) continue;
        for (const auto& box : boxes(n)) box->setitem(it);
        tmp_bagEqLocals.push_back(it->getItemId2());
        ++n;
    }
    bagtmptype = 0;
}

void EquipList::showBag() {
    Clearitem();
    if (!m_removeItems.empty()) {
        // Appended in the order they were taken, the cells regain their old indices.
        const auto back = std::move(m_removeItems);
        m_removeItems.clear();
        if (sheet_)
            for (const auto& c : back) sheet_->addChild(c);
    }
    for (int i = 0; i < count(); ++i)
        if (auto c = cell(i)) c->setVisible(true);
    tmp_bagEqLocals.clear();
    int n = 0;
    for (const auto& it : bag::m_cAllItemMap->items()) {
        if (n >= count()) break;
        // An item passed over does not advance n, so the cells fill without gaps.
        if (!it || !it->ItemBase || it->ItemBase->type != item::itemboxContainerPanel::ITEMTYPE_EQUIP) continue;
        if (filter_ && !filter_(*it)) continue;
        if (auto c = cell(n); c && !c->visible()) c->setVisible(true);
        for (const auto& box : boxes(n)) box->setitem(it);
        tmp_bagEqLocals.push_back(it->getItemId2());
        ++n;
    }
    bagtmptype = 1;
}

void EquipList::Clearitem() {
    eachBox([](itembox& b) { b.ClearImage(); });
}

void EquipList::setItemboxSelect(stItem& item) {
    m_cCurSelectedItemID2 = item.getItemId2();
    const std::string id = item.getItemId();
    eachBox([&id](itembox& b) {
        if (!b.hasItem()) return;
        if (b.getStitem()->getItemId() == id) {
            b.setSelectImage();
        } else {
            b.clearSelectImage();
        }
    });
}

void EquipList::clearItembox() {
    m_cCurSelectedItemID2.clear();
    eachBox([](itembox& b) {
        if (b.hasItem()) b.clearSelectImage();
    });
}

void EquipList::showSelectedItem() {
    if (m_cCurSelectedItemID2.empty()) return;
    eachBox([this](itembox& b) {
        if (b.hasItem() && b.getStitem()->getItemId2() == m_cCurSelectedItemID2) b.setSelectImage();
    });
}

void EquipList::redraw(int index, const std::shared_ptr<stItem>& item) {
    const std::string id = item->getItemId2();
    for (const auto& box : boxes(index)) {
        // The cell may have been refilled since; another item there is left alone.
        if (!box->hasItem() || box->getStitem()->getItemId2() != id) return;
        box->setitem(item);
    }
}

void EquipList::RefeqItem_single(const std::shared_ptr<stItem>& item) {
    if (bagtmptype != 0 || !item || !item->location) return;
    const int slot = item->location->btIndex;
    if (slot == shape_.skippedSlot) return;
    redraw(slot, item);
}

void EquipList::RefbagItem_single(const std::shared_ptr<stItem>& item) {
    // A worn filter lists ids in both views, so the change is looked up whichever view shows.
    // Without one, the cells of the worn view follow the slots and are left to RefeqItem_single.
    if (!item || (bagtmptype != 1 && !shape_.wornFilter)) return;
    const auto at = std::find(tmp_bagEqLocals.begin(), tmp_bagEqLocals.end(), item->getItemId2());
    if (at == tmp_bagEqLocals.end()) return;
    redraw(static_cast<int>(at - tmp_bagEqLocals.begin()), item);
}

void EquipList::dispose() {
    const auto aside = std::move(m_removeItems);
    m_removeItems.clear();
    // These cells are outside the sheet, so its disposal would miss them. Children are taken from
    // the end, since a removal shifts the indices after it.
    for (const auto& c : aside) {
        for (int k = c->numChildren() - 1; k >= 0; --k) {
            auto child = c->getChildAt(k);
            c->removeChild(child, false);
            if (child) child->dispose();
        }
        c->dispose();
    }
    sheet_.reset();
}

}  // namespace ui::forging
