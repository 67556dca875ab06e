// The bag dialog and the bag item store. The store is static: it lives from the first use of the
// class to the end of the process, whether or not the dialog is open. It keeps its own copy of
// every item record, filed under the item's id text; every add and delete is passed on to the
// windows that list bag items, the main player's potion lists and its bag-full flag. The grid of
// the dialog joins with the bag feature; until then its redraws are recorded.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "StructDefines/stItemLocation.h"
#include "component/RecentList.h"
#include "component/SingletonDialog.h"
#include "ui/item/itemboxContainerPanel.h"

namespace ui {

class bag : public component::SingletonDialog<bag> {
public:
    bag() : SingletonDialog("bag") {}

    // ---- the capacity: the cells the server grants, in rows of COUNT_W ----
    static inline int COUNT_W = 6;
    static inline int COUNT_H = 15;
    static inline int COUNT_MAX = 90;
    // Pixels between the bag dialog and a panel placed beside it.
    static constexpr int GAP = 2;

    // Every item of the bag by its id text, in the order they arrived: the store's own copies.
    // Changed through addItem and delItem, emptied when the server sends the whole bag again and
    // when the role's data is forgotten.
    static inline const std::shared_ptr<item::itemboxContainerPanel> m_cAllItemMap =
        std::make_shared<item::itemboxContainerPanel>(item::itemboxContainerPanel::TYPE_BAG);

    // An item entering the bag: a new id gets a copy of the record and joins the main player's
    // potion lists; an id already stored takes the record's values into the stored copy (which
    // keeps its place, so references to it see the update). Every record the server sends is
    // filed, also beyond COUNT_MAX (the capacity the client knows may lag the server's). Then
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

    // Redraws the cell of the item with the id text, or the whole grid for "" (recorded until
    // the grid joins with the bag feature).
    void Refresh(const std::string& key) { component::keepRecent(m_refreshed, key); }
    std::vector<std::string> m_refreshed;
    // Empties the grid's cell at the index (recorded until the grid joins).
    void emptyCell(int index) { component::keepRecent(m_emptiedCells, index); }
    std::vector<int> m_emptiedCells;

    // The money line: gold, bound gold, coins and bound coins as shown (the labels join with the
    // bag's layout).
    // The width of the bag with its side panels (the side panels join with the bag's layout:
    // until then the dialog's width).
    double getAllwidth() const { return width(); }
    void setGold(uint32_t v) { m_nShownGold = v; }
    void setBingGold(uint32_t v) { m_nShownBindGold = v; }
    void setMoney(uint32_t v) { m_nShownMoney = v; }
    void setBingMoney(uint32_t v) { m_nShownBindMoney = v; }
    uint32_t m_nShownGold = 0;
    uint32_t m_nShownBindGold = 0;
    uint32_t m_nShownMoney = 0;
    uint32_t m_nShownBindMoney = 0;

private:
    // addItem with the store's copy made; item is the caller's record.
    static void fileCopy(std::shared_ptr<StructDefines::stItem> copy, const std::shared_ptr<StructDefines::stItem>& item);
    // The bag-full flag of the main player follows the count; with notice, a full bag says so.
    static void fullTest(bool notice);
};

}  // namespace ui
