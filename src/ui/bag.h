// The bag dialog and the bag item store. The store is static: it lives from the first use of the
// class to the end of the process, whether or not the dialog is open. It keeps its own copy of
// every item record, filed under the item's id text; every add and delete is passed on to the
// windows that list bag items, the main player's potion lists and its bag-full flag. The dialog,
// built from the layout "bag", draws the store in a scrolling grid; beside it stands the
// portable shop, the warehouse or the equipment recycling window.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "StructDefines/stItemLocation.h"
#include "component/SingletonDialog.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/item/itembox.h"

namespace component {
class K3Button;
class K3Label;
class K3ListBox;
class K3Panel;
}  // namespace component
namespace rt {
class Event;
}

namespace ui {

class bag : public component::SingletonDialog<bag> {
public:
    bag();

    // ---- the capacity: the cells the server grants, in rows of COUNT_W ----
    static inline int COUNT_W = 6;
    static inline int COUNT_H = 15;
    static inline int COUNT_MAX = 90;
    // The most cells a capacity from the server can grant (as the warehouse's).
    static constexpr int kMaxCells = 1024;
    // The capacity the server granted, held to 0..kMaxCells: COUNT_MAX, and COUNT_H the rows
    // that hold it.
    static void setCapacity(int64_t cells);
    // Pixels between the bag dialog and a panel placed beside it.
    static constexpr int GAP = 2;

    // Every item of the bag by its id text, in the order they arrived: the store's own copies.
    // Changed through addItem and delItem, emptied when the server sends the whole bag again and
    // when the role's data is forgotten.
    static inline const std::shared_ptr<item::itemboxContainerPanel> m_cAllItemMap =
        std::make_shared<item::itemboxContainerPanel>(item::itemboxContainerPanel::TYPE_BAG);

    // An item entering the bag: a new id gets a copy of the record and joins the main player's
    // potion lists; an id already stored takes the record's values into the stored copy (which
    // keeps its place, so references to it see the update). While the bag holds more than
    // COUNT_MAX records, a record is refused with text 31 of "system" and nothing else runs. Then
    // the change notice, the open dialog's redraw of the cell, the better-equipment offer of new
    // equipment below the level limit, the use of the items used on arrival (86, 298, 299), and
    // the full test. A record without an item base is not stored (only the full test runs).
    static void addItem(const std::shared_ptr<StructDefines::stItem>& item);
    // The same for a record its caller hands over and never uses again (the records of a list
    // message): the record itself is filed as the copy.
    static void adoptItem(std::shared_ptr<StructDefines::stItem> item);
    // An item leaving the bag: the record stored under the item's id is removed, leaves the
    // potion lists and its cell is emptied; answers it (none when the bag does not hold it).
    static std::shared_ptr<StructDefines::stItem> delItem(const std::shared_ptr<StructDefines::stItem>& item);
    // The stored record under the id text, or none.
    static std::shared_ptr<StructDefines::stItem> getstItem(const std::string& id);
    // The first stored record with an item base whose cell index is index, or none.
    static std::shared_ptr<StructDefines::stItem> getIndexstItem(int index);
    // The first stored record whose base id is id (in bag order), or none.
    static std::shared_ptr<StructDefines::stItem> getbasestItem(int id);
    // How many items of base id id the bag holds (the stacks' counts summed, capped at the int
    // range); without all, strengthened or soul-infused records are left out.
    static int getItemCount(int id, bool all = true);
    // The second id text (getItemId2) of each record getItemCount counts.
    static std::vector<std::string> getitemOnlyids(int id, bool all);
    static bool isBagFull();
    // The change notice: the consignment and the mystery-merchant windows redraw their lists of
    // bag items when they exist.
    static void bagItemChange();
    // The bag dialog and the warehouse dialog both exist and are shown.
    static bool isWarehouse();
    // Completes a move the server confirmed: the item with the id text went from src to dest.
    // The record is taken from the container the pair of containers names (to the worn
    // equipment or the warehouse: the bag; to the bag: the worn equipment or the warehouse) and
    // filed in dest's container at dest's place; moves inside one container change nothing here.
    static void setMouseItemToContainer(const std::string& id, StructDefines::stItemLocation& dest,
                                        StructDefines::stItemLocation& src);

    // ---- the dialog: the layout "bag" ----
    // The grid (COUNT_H rows of COUNT_W cells, as the capacity was when the layout was built),
    // the four wallets, arrange, and the portable shop beside the grid.
    void LoadokInit() override;
    // Redraws the cell of the item with the id text, or the whole grid for "".
    void Refresh(const std::string& key);
    // Empties the grid's cell at the index (its item left the bag).
    void emptyCell(int index);
    // The first cell without an item, or -1.
    int NowNullIndex() const;
    // The cell whose item has the id text, or -1.
    int NowSelectIndex(const std::string& key) const;

    // The wallets: label 47 the gold, 49 the bound gold, 48 the money, 50 the bound money (the
    // own character's setters call them by these names while the bag is open).
    void setBingGold(uint32_t v) { showNumber(m_cBangGoldLabel, v); }
    void setMoney(uint32_t v) { showNumber(m_cMoneyLabel, v); }
    void setGold(uint32_t v) { showNumber(m_cGoldLabel, v); }
    void setBingMoney(uint32_t v) { showNumber(m_cBangMoneyLabel, v); }
    void onRefGolds(rt::Event& e);

    // The server's commands for the bag: 1 the shop's goods, 2 the arranged notice, 3 the
    // arrange sound.
    void OnScriptMsg(const std::vector<std::string>& arr) override;
    void onClose() override;
    // Showing redraws every cell.
    void setVisible(bool value) override;
    void dispose() override;
    void __onRefBag(rt::Event& e);
    void __onItemTouch(rt::Event& e) { (void)e; }

    // ---- the portable shop and the panel beside the bag ----
    void __onSSClick(rt::Event& e);
    void __onCloseshop(rt::Event* e = nullptr);
    // The goods of a shop reply: its second field, item ids joined by ",".
    void showBuyList(const std::vector<std::string>& args);
    void addBuyCom(int count);
    void removeBuyCom(int count);
    // The width of the bag with its shop panel.
    int getAllwidth() const;
    // Asks for the warehouse's items and opens the warehouse beside the bag.
    void openWarehouse();
    // Places the equipment recycling window beside the bag.
    void EquipRecoverytoBag();

    const std::vector<std::shared_ptr<item::itembox>>& m_itemboxs() const { return m_itemboxs_; }
    const std::shared_ptr<component::K3Panel>& m_cShoppanel() const { return m_cShoppanel_; }
    const std::shared_ptr<component::K3ListBox>& m_cshoplistbox() const { return m_cshoplistbox_; }
    static constexpr const char* kEmptyFrame = "bag_item_di1_1";

private:
    static void showNumber(const std::shared_ptr<component::K3Label>& label, uint32_t v);
    // Draws one stored record over its cell (whose frame was emptied first).
    void drawCell(item::itembox& cell, const std::shared_ptr<StructDefines::stItem>& record);
    // Places the bag and a neighbour of that width side by side in the middle of the stage.
    void placePair(double neighbourWidth, int& x, int& y);
    void fillWallets();

    std::vector<std::shared_ptr<item::itembox>> m_itemboxs_;
    std::shared_ptr<component::K3Panel> m_items_bottompanel;
    std::shared_ptr<component::K3Panel> m_items_picpanel;
    std::shared_ptr<component::K3Panel> m_items_countpanel;
    std::shared_ptr<component::K3Panel> m_items_mcpanel;
    std::shared_ptr<component::K3Button> m_cClosebtn;
    std::shared_ptr<component::K3Button> m_cssbtn;
    std::shared_ptr<component::K3Label> m_cBangGoldLabel, m_cMoneyLabel, m_cGoldLabel, m_cBangMoneyLabel;
    std::shared_ptr<component::K3Panel> m_cShoppanel_;
    std::shared_ptr<component::K3ListBox> m_cshoplistbox_;

    // addItem with the store's copy made; item is the caller's record.
    static void fileCopy(std::shared_ptr<StructDefines::stItem> copy, const std::shared_ptr<StructDefines::stItem>& item);
    // The bag-full flag of the main player follows the count; with notice, a full bag says so.
    static void fullTest(bool notice);
};

}  // namespace ui
