// One act button of an event window's act list (YunActTabCell made with the ids of the window's
// kind of row), and the helpers that keep a window's rows: the selected one, the rows by act id
// and the list box.
#pragma once

#include <memory>
#include <string>

#include "component/K3ListBox.h"
#include "ui/active/YunActTabCell.h"

namespace ui::active {

// The act lists' row: the tab piece, taking its ids when it is made.
using YunActRowCell = YunActTabCell;

// The selected row deselected, its panel hidden (hidePanel(panelId)) and forgotten.
template <class Cell, class Hide>
void resetCurActRow(std::shared_ptr<Cell>& current, Hide&& hidePanel) {
    if (!current) return;
    current->setSelected(false);
    hidePanel(current->getPanelId());
    current = nullptr;
}

// Every row taken off the list and forgotten.
template <class Cells>
void clearActRows(Cells& cells, const std::shared_ptr<component::K3ListBox>& list) {
    for (const auto& [id, cell] : cells) cell->removeFromParent(true);
    cells.clear();
    if (list) list->Clear(true);
}

// drop(id) for the id of every act of the window's table (rows with an "id") that has no row now.
template <class Cells, class Table, class Drop>
void removeUnusedActRows(const Cells& cells, const Table& table, Drop&& drop) {
    if (!table) return;
    for (const rt::Value& row : table->values())
        if (const std::string key = YunActRowCell::rowText(row, "id"); !cells.contains(key)) drop(key);
}

}  // namespace ui::active
