// The festival merchant's window (layout "merchant"): a grid of the bag's ornaments that may be
// recast (touch sheet 25, 91 x 91 cells 109 apart, four a row, one per bag place), the recast
// slot (panel 13) with its price (label 19) and the items the recast may yield (the panels named
// by text "merchant" 3), the recast button (20), the obtained item (panel 29 in panel 26) shown
// over a touch layer for five seconds or until a touch, a description (panel 35, button 16) and
// the record list of recent recasts (list box 31, rows of YunRecordCell).
//
// Requests are "JieRishengmishangrenChange" on the route "YunMerchantDialog`<answer>,...":
// 0,0,0 the records (answer 0), 1,1,<id> the price and possible results of an item (answer 1),
// 2,2,<id> the recast (answer 2); <id> is the item's getItemId2 text. Other answers are ignored.
// One recast is in flight at a time: a second tap before answer 2 (or its time-out) sends nothing.
//
// A qualifying item is equipment of rebirth level above 0, of a quality other than 2, of a sub
// type listed in text "merchant" 0, neither strengthened nor souled. The bag's changes re-list the
// grid (bag::bagItemChange) and clear its marks; the recast slot keeps its item.
//
// The selection is the item's id, not the grid cell: answer 1 puts the bag's item of the id that
// was sent into the recast slot and marks the cell that holds it now; when the item left the bag
// meanwhile the slot stays empty; an answer 1 without a selection sent changes only the price and
// the possible results. Record lines carry other players' names: names and item names are escaped
// before the line enters the row's rich text; a record whose item has no table row is removed
// again. Records of one list are capped at kMaxRecords. The five-second timer and the touch layer
// bind the window weakly and end with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "component/RequestLatch.h"
#include "component/SingletonDialog.h"
#include "rt/Event.h"

namespace starling::display {
class Canvas;
}
namespace component {
class K3ListBox;
class K3Panel;
}  // namespace component
namespace ui::item {
class itembox;
}
namespace StructDefines {
class stItem;
}

namespace ui::active {

class YunMerchantDialog : public component::SingletonDialog<YunMerchantDialog> {
public:
    using Parts = std::vector<std::string>;

    static constexpr int ITEM_WIDTH = 91, ITEM_HEIGHT = 91, ITEM_GAP = 18, ROW_MAX = 4;
    // Layout ids.
    static constexpr int kCurPanel = 13, kDesBtn = 16, kPrice = 19, kRecastBtn = 20, kBagSheet = 25, kGotPanel = 26,
                         kGetPanel = 29, kRecordList = 31, kRecordTemplate = 32, kRecordLabel = 33, kDesPanel = 35,
                         kDesLabel = 36;
    static constexpr double kRecordRowHeight = 30;
    static constexpr int kShowMs = 5000;
    static constexpr size_t kMaxRecords = 256;
    static constexpr const char* FN = "JieRishengmishangrenChange";
    static constexpr const char* CELL_IMAGE = "merchant_item1";

    YunMerchantDialog();

    static std::string route() { return "YunMerchantDialog`"; }

    void LoadokInit() override;
    void OnScriptMsg(const std::vector<std::string>& args) override;

    // ---- the bag grid ----
    void initBag();
    void resetBag();
    // Lists the bag's qualifying items in the grid (also after every change of the bag).
    void refreshBag();
    void clearBag();
    bool isOrnaments(const std::string& subType);
    // Whether the item may be recast.
    bool qualifies(const StructDefines::stItem& item);

    // ---- the recast slot ----
    // A grid cell offers its item (a touch or click on a merchant cell).
    void addRecastItem(const std::shared_ptr<item::itembox>& cell);
    void resetRecastItem();
    void onRecast(rt::Event& e);

    // ---- the possible results ----
    void initMayItems();
    void resetMayItems();
    void clearMayItems();

    // ---- the result ----
    void initCanvas();
    void onCanvas(rt::Event& e);
    void hideGot();
    bool gotShown() const;

    // ---- the description ----
    void onRecastDes(rt::Event& e);
    void onHideRecastDes(rt::Event& e);

    // ---- answers and records ----
    void showList(const Parts& res);
    void showAdd(const Parts& res);
    void showRecast(const Parts& res);
    void addRecord(const std::string& str);
    static void scrollToListBoxEnd(const std::shared_ptr<component::K3ListBox>& list);
    static std::string getRealName(const std::string& name);

    void onClose() override;
    void dispose() override;

    // The times the grid was listed again (for the bag's change notice).
    int m_nBagRefreshes = 0;

    std::shared_ptr<item::itembox> m_cCurItem;
    std::vector<std::shared_ptr<item::itembox>> m_mayItems;
    std::shared_ptr<item::itembox> m_getItem;
    std::shared_ptr<starling::display::Canvas> m_cCoverCanvas;
    std::vector<std::shared_ptr<item::itembox>> m_items;
    std::optional<std::vector<std::string>> m_subKeys;
    // The id (getItemId) of the item whose selection was last sent, until its answer.
    std::optional<std::string> m_sTempId;
    std::weak_ptr<item::itembox> m_cClickItem;
    // The recast sent and not yet answered (answer 2).
    component::RequestLatch m_recast;

private:
    void send(const std::string& args) const;
    void notice(int text) const;
    uint32_t m_nGotTimer = 0;
};

}  // namespace ui::active
