// The warehouse window and the warehouse store. The store is static, kept like the bag's: it
// survives the window, keeps its own copy of every record under the item's id text, and is fed
// by the item messages. The window, built from the layout "warehouse", shows the open cells in
// rows of four, then the locked cells the server names; a locked cell asks the server to open
// one more after the player confirms. Arranging waits out the server's cool-down.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "component/SingletonDialog.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"

namespace component {
class K3Button;
class K3Panel;
}  // namespace component
namespace starling::core {
class StageTimerData;
}

namespace ui {

class warehouseDialog : public component::SingletonDialog<warehouseDialog> {
public:
    static constexpr int ROW_MAX = 4;
    static constexpr int GAP_H = 16;
    static constexpr int GAP_V = 18;
    static constexpr int kCellSize = 83;
    // The most open and the most locked cells one window builds, whatever the server says.
    static constexpr size_t kMaxCells = 1024;

    warehouseDialog();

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
    void LoadokInit() override;
    // Replies on the route "warehouseDialog": 0 the cell status, 1 the terms of opening a cell,
    // 2 the status after a cell was opened.
    void OnScriptMsg(const std::vector<std::string>& arr) override;
    void initWarehouse(const std::vector<std::string>& parts);
    void showOpenLockers(const std::vector<std::string>& parts);
    void alertOpenLockers(const std::string& a, const std::string& b);
    void onLocker(rt::Event& e);
    void addItems(int count);
    void initLockers();
    void removeLockers();
    void disposeLockers();
    void disposeItems();
    // Redraws every cell ("") or the cell of the item with the id text.
    void Refresh(const std::string& key);
    // Draws the record in its cell (none: nothing).
    void setItem(const std::shared_ptr<StructDefines::stItem>& item);
    // The first open cell without an item, or -1.
    int NowNullIndex() const;
    // The arrange button: asks the server to arrange the warehouse's first tab.
    void __onArrange(rt::Event& e);
    void __onArrange();
    // Starts the arrange cool-down of the seconds (nothing for 0 or less).
    void setSortCD(int seconds);
    void startTime();
    void stopTime();
    void buttonCD(bool on);
    void __onSortCDTime(const std::shared_ptr<starling::core::StageTimerData>& data);
    // Showing restarts a cool-down that has seconds left.
    void setVisible(bool value) override;
    void onClose() override;
    void dispose() override;

    int m_iGridMax = 40;
    int m_iGridCur = 40;
    int m_iLockerCount = 4;
    int m_cTimeCD = 0;
    const std::vector<std::shared_ptr<item::itembox>>& m_itemboxs() const { return m_itemboxs_; }
    const std::vector<std::shared_ptr<component::K3Panel>>& m_lockers() const { return m_lockers_; }
    const std::shared_ptr<component::K3Button>& cdBtn() const { return cdBtn_; }

private:
    void showCapacity();
    // The place of cell k in the grid.
    static int cellX(int k) { return (k % ROW_MAX) * (kCellSize + GAP_H); }
    static int cellY(int k) { return (k / ROW_MAX) * (kCellSize + GAP_V); }

    std::vector<std::shared_ptr<item::itembox>> m_itemboxs_;
    std::vector<std::shared_ptr<component::K3Panel>> m_lockers_;
    std::shared_ptr<component::K3Button> cdBtn_;
};

}  // namespace ui
