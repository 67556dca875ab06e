// The bag dialog. Only what the item handlers use is here so far: the singleton, its visibility
// and closing, the store of the bag's items (a static: it lives from the first use of the class
// to the end of the process, whether or not the dialog is open) and the worn equipment (which
// the character panel shows); the item grid joins with the bag feature.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "StructDefines/stItemLocation.h"
#include "component/SingletonDialog.h"
#include "ui/item/itemboxContainerPanel.h"

namespace ui {

class bag : public component::SingletonDialog<bag> {
public:
    bag() : SingletonDialog("bag") {}

    // Moves the item with the id text from the container of src to the container of dest, at
    // dest's table and index, after the server accepted the move. An item that is not where src
    // says stays where it is.
    void setMouseItemToContainer(const std::string& id, StructDefines::stItemLocation& dest,
                                 StructDefines::stItemLocation& src);
    // The store of a container number (TYPE_EQUIP, TYPE_STORE, TYPE_BAG), or none. The
    // warehouse's belongs to the warehouse dialog, made when absent.
    std::shared_ptr<item::itemboxContainerPanel> containerOf(int type);
    // The first item of the bag (in bag order) whose base id is id, or none.
    static std::shared_ptr<StructDefines::stItem> getbasestItem(int id);
    // The bag item with the id text, or none.
    static std::shared_ptr<StructDefines::stItem> getstItem(const std::string& id);
    // An item entering the bag: a new id is stored as given and joins the main player's potion
    // lists; an id already stored takes the item's values into the stored record (which keeps
    // its place, so references to it, the potion lists' among them, see the update). None is
    // ignored.
    static void addItem(const std::shared_ptr<StructDefines::stItem>& st);
    // An item leaving the bag: the record stored under the item's id is removed and leaves the
    // potion lists; answers it (none when the bag does not hold that id).
    static std::shared_ptr<StructDefines::stItem> delItem(const std::shared_ptr<StructDefines::stItem>& st);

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

    // Every item of the bag by its id text, in the order they arrived. Changed through addItem
    // and delItem, emptied when the server sends the whole bag again and when the role's data
    // is forgotten.
    static inline const std::shared_ptr<item::itemboxContainerPanel> m_cAllItemMap =
        std::make_shared<item::itemboxContainerPanel>(item::itemboxContainerPanel::TYPE_BAG);
    // The worn equipment.
    const std::shared_ptr<item::itemboxContainerPanel> m_equipContainer =
        std::make_shared<item::itemboxContainerPanel>(item::itemboxContainerPanel::TYPE_EQUIP);

    // How many items of base id id the bag holds (the stacks' counts summed, capped at the int
    // range). iswithQZ is not told apart yet.
    static int getItemCount(int id, bool iswithQZ = true) {
        (void)iswithQZ;
        int64_t n = 0;
        for (const auto& item : m_cAllItemMap->items())
            if (item && item->dwBaseID == id) n = std::min<int64_t>(n + std::max(item->count(), 0), INT32_MAX);
        return static_cast<int>(n);
    }
};

}  // namespace ui
