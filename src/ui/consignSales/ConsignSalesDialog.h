// The consignment market, built from the layout "consignSales": three pages in tab container 1.
//
// Buy (page 0): the type buttons and the level list filter the offers, input 30 searches them by
// name, five offer cells show one page of the server's answer and button 38 buys the selected one
// after a question. Sell (page 1, built when first created): a grid of the unbound bag items on
// touch sheet 57; touching one chooses it, the price and count inputs give the total, a duration
// button gives the fee, and button 79 puts the item up for sale after the checks and a question.
// Shelf (page 2, built when first created): five cells of the player's own offers with a
// take-back button each.
//
// The server holds the offers and decides every outcome: the window sends its requests and shows
// the lists it is sent (0x1F03), and sends no list request after a purchase, sale or take-back.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "component/SingletonDialog.h"
#include "ui/consignSales/MsgDef/stConsignSearchRet.h"

namespace component {
class K3Button;
class K3Label;
}  // namespace component

namespace StructDefines {
class stItem;
}

namespace ui::item {
class itembox;
}

namespace ui::consignSales {

class ConsignSalesBuyCell;
class ConsignSalesShelfCell;

class ConsignSalesDialog : public component::SingletonDialog<ConsignSalesDialog> {
public:
    // Built hidden by a late answer too: a map change closes it as it closes a shown one.
    static constexpr component::Lifetime kLifetime = component::Lifetime::Map;
    static constexpr int CELL_MAX = 5;
    static constexpr int CELL_HEIGHT = 100;
    static constexpr int CELL_GAP = 4;
    static constexpr int ITEM_GAP = 12;
    static constexpr int ROW_MAX = 5;
    // The sell page's grid pitch: an item cell of 83 pixels and the gap.
    static constexpr int kItemPitch = 83 + ITEM_GAP;

    // Layout ids of the buy page.
    static constexpr int kTab = 1;
    static constexpr int kLevelHead = 8;
    static constexpr int kLevelText = 9;
    static constexpr int kLevelArrow = 10;
    static constexpr int kLevelList = 39;
    static constexpr int kBuyHelpBtn = 20;
    static constexpr int kBuyHelp = 114;
    static constexpr int kBuyHelpText = 115;
    static constexpr int kSearchEdit = 30;
    static constexpr int kCloseSearchBtn = 31;
    static constexpr int kSearchBtn = 32;
    static constexpr int kRefreshBtn = 37;
    static constexpr int kBuyBtn = 38;
    static constexpr int kPrevBtn = 33;
    static constexpr int kNextBtn = 36;
    static constexpr int kPageLabel = 35;
    static constexpr int kBuyTemplate = 45;
    static constexpr int kBuyCells = 28;
    // Layout ids of the sell page.
    static constexpr int kGoldLabel = 86;
    static constexpr int kMoneyLabel = 89;
    static constexpr int kBagSheet = 57;
    static constexpr int kSalesItemPanel = 58;
    static constexpr int kSalesName = 59;
    static constexpr int kPriceEdit = 63;
    static constexpr int kCountEdit = 66;
    static constexpr int kTotalLabel = 72;
    static constexpr int kFeeLabel = 76;
    static constexpr int kSellBtn = 79;
    static constexpr int kResetBtn = 80;
    static constexpr int kSellHelpBtn = 81;
    static constexpr int kSellHelp = 116;
    static constexpr int kSellHelpText = 117;
    // Layout ids of the shelf page.
    static constexpr int kShelfTemplate = 106;
    static constexpr int kShelfCells = 99;
    static constexpr int kShelfPrevBtn = 103;
    static constexpr int kShelfNextBtn = 104;
    static constexpr int kShelfPageLabel = 105;

    ConsignSalesDialog();

    void LoadokInit() override;
    // Disposes the cells of the three pages, removes the wallet listener, then the window.
    void dispose() override;
    void onClose() override;

    // ---- called from outside (only while the window exists) ----
    // One page of offers (a list with btType 0); the handler clears the message afterwards.
    void showBuyCells(const std::shared_ptr<MsgDef::stConsignSearchRet>& ret);
    // One page of the player's own offers (btType 1), kept until the shelf page is built.
    void showShelfCells(const std::shared_ptr<MsgDef::stConsignSearchRet>& ret);
    // A bag cell of the sell page was touched.
    void addSalesItem(const std::shared_ptr<item::itembox>& cell);
    // The bag's items changed: the sell page's grid is filled again.
    void refreshBag();
    // Asks for page `page` (counted from 1) of the market (type 0) or of the shelf (type 1);
    // the window moves to the page when the answer arrives.
    void changePage(int page, int type);

    // ---- the buy page ----
    void onTabComponentCreated(rt::Event& e);
    void initBuy();
    void clearBuy();
    void onShowLevel(rt::Event& e);
    void initLevelScreen();
    void onLevelList(rt::Event& e);
    void initTypeScreen();
    void onTypeBtn(rt::Event& e);
    void initBuyCells();
    void clearBuyCells();
    void onBuyCell(ConsignSalesBuyCell& cell);
    void hideBuyCells();
    void sendSearch();
    void onBuyPage(rt::Event& e);
    void onCloseSearch(rt::Event& e);
    void onSearch(rt::Event& e);
    void onRefresh(rt::Event& e);
    void onBuy(rt::Event& e);
    void onBuyDes(rt::Event& e);
    void onHideBuyDes(rt::Event& e);

    // ---- the sell page ----
    void initSales();
    void clearSales();
    void initTimeTab();
    void onTimeTab(rt::Event& e);
    void initBag();
    void resetBag();
    void clearBag();
    void changeSalesTotal(rt::Event& e);
    void onSales(rt::Event& e);
    bool isCanSales();
    void sendSales();
    void resetScalesItem(rt::Event* e = nullptr);
    void onSalesDes(rt::Event& e);
    void onHideSalesDes(rt::Event& e);
    // The total of the price and count inputs, in 64 bits (an 8-digit price times a 4-digit count).
    int64_t salesTotal() const;

    // ---- the shelf page ----
    void initGoodsShelf();
    void clearGoodsShelf();
    void initShelfCells();
    void clearShelfCells();
    void hideShelfCells();
    void onShelfPage(rt::Event& e);
    void onRefWallet(rt::Event& e);
    void onTab(rt::Event& e);

    // ---- state ----
    int m_iBuyPage = 1;
    bool m_bSearching = false;
    bool m_boinitGoodsSelf = false;
    int m_iShelfPage = 1;
    std::shared_ptr<component::K3Label> m_cCurLevelLabel;
    std::shared_ptr<component::K3Button> m_cCurTypeBtn;
    std::vector<std::shared_ptr<ConsignSalesBuyCell>> m_buyCells;
    std::weak_ptr<ConsignSalesBuyCell> m_cCurBuyCell;
    std::shared_ptr<item::itembox> m_cSalesItem;
    // The bag record chosen for sale (the chosen-item cell shows it); none while none is chosen.
    std::shared_ptr<StructDefines::stItem> m_salesRecord;
    std::shared_ptr<component::K3Button> m_cCurTiemTab;
    std::shared_ptr<component::K3Button> m_cFirstTimeTab;
    std::vector<std::shared_ptr<item::itembox>> m_items;
    std::weak_ptr<item::itembox> m_cClickItem;
    std::vector<std::shared_ptr<ConsignSalesShelfCell>> m_shelfCells;
    std::shared_ptr<MsgDef::stConsignSearchRet> mSavedMsg;

private:
    // Sets a page button's touchability and its picture (base name, "G" appended when greyed).
    void setPageButton(int id, bool active, const char* picture);
    void writeWallet();
    bool walletListened_ = false;
};

}  // namespace ui::consignSales
