// The warehouse window and the warehouse store. The store is static, kept like the bag's: it
// survives the window, keeps its own copy of every record under the item's id text, and is fed
// by the item messages. Of the window only what the item handlers use is here so far: the
// singleton, its visibility, the arrange request and cool-down, and the redraws of its cells
// (recorded until the grid joins with the bag).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "component/RecentList.h"
#include "component/SingletonDialog.h"
#include "ui/item/itemboxContainerPanel.h"

namespace ui {

class warehouseDialog : public component::SingletonDialog<warehouseDialog> {
public:
    warehouseDialog() : SingletonDialog("warehouseDialog") {}

    // ---- the store ----
    static inline const std::shared_ptr<item::itemboxContainerPanel> m_cWareItemMap =
        std::make_shared<item::itemboxContainerPanel>(item::itemboxContainerPanel::TYPE_STORE);
    // Files a copy of the record under its id (replacing an earlier record of the id) when it
    // has an item base; answers the copy, filed or not.
    static std::shared_ptr<StructDefines::stItem> addItem(const std::shared_ptr<StructDefines::stItem>& item);
    // The stored record under the id text, or none.
    static std::shared_ptr<StructDefines::stItem> getstItem(const std::string& id);
    // Removes the record of the item's id (an item without an item base changes nothing), and
    // empties its cell when the window exists.
    static void delItem(const std::shared_ptr<StructDefines::stItem>& item);
    // Resets every stored record, then empties the store.
    static void clearAllItem();

    // ---- the window ----
    // Starts the arrange cool-down of the seconds.
    void setSortCD(int seconds) { m_nSortCD = seconds; }
    // The arrange button: asks the server to arrange the warehouse's first tab.
    void __onArrange();
    int m_nSortCD = 0;
    // Redraws every cell ("") or the cell of the item with the id text.
    void Refresh(const std::string& key) { component::keepRecent(m_refreshed, key); }
    // Draws the record in its cell.
    void setItem(const std::shared_ptr<StructDefines::stItem>& item) {
        if (item) component::keepRecent(m_drawn, item->getItemId());
    }
    // Empties the grid's cell at the index.
    void emptyCell(int index) { component::keepRecent(m_emptiedCells, index); }
    std::vector<std::string> m_refreshed;
    std::vector<std::string> m_drawn;
    std::vector<int> m_emptiedCells;
    // The number of open cells (the server's value; its script joins with the warehouse grid).
    int m_iGridCur = 40;
};

}  // namespace ui
