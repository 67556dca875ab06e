/*
 * Turns item texts into item cells, lays them out in a row and takes them off a panel again. Both
 * make and fill go through setItem, so a text is read by the same rules in either. fill appends to
 * the caller's list while clear works on the panel's children alone, so a caller that keeps the
 * list must empty it itself.
 */
#include "ui/active/YunAwardCells.h"

#include <algorithm>

#include "component/K3Button.h"
#include "component/K3Panel.h"
#include "rt/Convert.h"
#include "rt/Log.h"
#include "rt/Text.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"

namespace ui::active {

std::shared_ptr<item::itembox> YunAwardCells::make(const std::string& itemText) {
    auto cell = std::make_shared<item::itembox>(item::itemboxContainerPanel::TYPE_RAPE);
    cell->isShowOpera = false;
    setItem(*cell, itemText);
    return cell;
}

void YunAwardCells::setItem(item::itembox& cell, const std::string& itemText) {
    const std::vector<std::string> f = rt::split(itemText, "=");
    // For "1001=5" the third field is past the end and reads 0: id 1001, count 5, binding 0.
    auto field = [&](size_t i) { return i < f.size() ? rt::parseIntLenient(f[i]) : 0; };
    cell.setItemIdandCount(field(0), field(1), 0, 0, field(2));
}

void YunAwardCells::fill(const std::shared_ptr<component::K3Panel>& panel, const std::vector<std::string>& texts,
                         size_t from, double pitch, double y, std::vector<std::shared_ptr<item::itembox>>& cells) {
    // With from = 4 the end is index 260 at most, so 300 texts give 256 cells and 40 are dropped.
    const size_t end = std::min(texts.size(), from + kCellCap);
    if (texts.size() > end) rt::trace("yun award cells: items past", kCellCap, "dropped:", texts.size() - end);
    for (size_t n = from; n < end; ++n) {
        auto cell = make(texts[n]);
        cell->setX(double(n - from) * pitch);
        cell->setY(y);
        if (panel) panel->addChild(cell);
        cells.push_back(std::move(cell));
    }
}

void YunAwardCells::clear(const std::shared_ptr<component::K3Panel>& panel) {
    if (!panel) return;
    // Runs from the last child down, since a removal shifts the children after it.
    for (int i = panel->numChildren() - 1; i >= 0; --i)
        if (std::dynamic_pointer_cast<item::itembox>(panel->getChildAt(i))) panel->removeChildAt(i, true);
}

void YunAwardCells::showButton(const std::shared_ptr<component::K3Button>& btn, bool can, const std::string& canImage,
                               const std::string& cantImage) {
    if (!btn) return;
    btn->setBgImage(can ? canImage : cantImage, "1", false);
    btn->setTouchable(can);
    btn->setTextColor(can ? 0xffffccu : 0x999999u);
}

}  // namespace ui::active
