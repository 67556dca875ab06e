// The consignment market window. Only what the market's message handler uses and the page
// request are here so far: the search answers handed to it are kept as data (the offers for sale
// copied, the shelf answer held), for the window's pages, which join with the commerce dialogs.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "component/SingletonDialog.h"
#include "ui/consignSales/MsgDef/stConsignSearchRet.h"
#include "ui/consignSales/StructDef/stConsignItem.h"

namespace ui::item {
class itembox;
}

namespace ui::consignSales {

class ConsignSalesDialog : public component::SingletonDialog<ConsignSalesDialog> {
public:
    ConsignSalesDialog() : SingletonDialog("consignSales") {}

    // The offers for sale of a search answer; the message is cleared after the call, so the
    // offers are copied.
    void showBuyCells(const std::shared_ptr<MsgDef::stConsignSearchRet>& message);
    // The player's own offers of a search answer; the message is kept as it is.
    void showShelfCells(const std::shared_ptr<MsgDef::stConsignSearchRet>& message);
    // Asks for page `page` (counted from 1) of the offers (type 0) or of the player's own offers
    // (type 1); the window moves to the page when the answer arrives.
    void changePage(int page, int type);

    // The offers for sale shown, the number that match and the page (counted from 1).
    std::vector<std::shared_ptr<StructDef::stConsignItem>> m_buyItems;
    int m_nBuyTotal = 0;
    int m_iBuyPage = 1;
    // The last shelf answer and its page (counted from 1).
    std::shared_ptr<MsgDef::stConsignSearchRet> mSavedMsg;
    int m_iShelfPage = 1;

    // Redraws its list of bag items from the bag's store (counted until the list joins with the
    // commerce dialogs).
    void refreshBag() { ++m_nBagRefreshes; }
    int m_nBagRefreshes = 0;
    // An item cell offers its item for sale (the sale form joins with the commerce dialogs; the
    // last cell offered is kept until then).
    void addSalesItem(const std::shared_ptr<item::itembox>& cell) { m_cOfferedCell = cell; }
    std::weak_ptr<item::itembox> m_cOfferedCell;
};

}  // namespace ui::consignSales
