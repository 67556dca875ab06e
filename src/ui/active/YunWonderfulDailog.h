// The "wonderful days" window (layout "wonderful"): the event window frame over the activity
// table "clientdb_yunWonderful_tbl", with every server function beginning "Wonderful_". Opened
// by name ("opendialog`YunWonderfulDailog"); the bridge then asks for the activity list.
//
// Each activity id names its page and the answer number that page owns; a page that has not
// joined yet opens nothing, so its tab shows the frame alone (time, picture, description).
//
// Pages here: the gift lists (charge 1, whole-people 2, 3, 5, 19, online 12, single charge 18,
// repeated consumption 20, repeated charge 21), the rank list (4, 6, 8, 10, 22), the rush
// purchase (7), the all-players gift bag (9), the exchange (11), the mystery shop (15), the
// wheel (17) and the entry pages of the monster party (14) and the treasure (16). Every
// opener sends its page's call; a claim sends the row number (or the place) on the same route,
// and the server's answer redraws the page.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/active/YunActGiftCell.h"
#include "ui/active/YunActRankCell.h"
#include "ui/active/YunActRushPages.h"
#include "ui/active/YunActShopPage.h"
#include "ui/active/YunCollectionWordCell.h"
#include "ui/active/YunEntryPage.h"
#include "ui/active/YunRushPurchaseCell.h"
#include "ui/active/YunTurnPage.h"

namespace ui::active {

class YunWonderfulDailog : public YunActShopPage<YunWonderfulDailog, YunActRushPages<YunWonderfulDailog>> {
public:
    static constexpr const char* BTN_IMAGE = "wonderful_cellbtn";
    // Layout ids of the lists and their row templates.
    static constexpr int GIFT_SHEET = 75, GIFT_TEMPLATE = 76, RANK_SHEET = 96, RANK_TEMPLATE = 53;
    // The wheel's win row template and description panel (hidden until used), its list, bet
    // button and pointer.
    static constexpr int TURN_TEMPLATE = 133, TURN_DES_PANEL = 144, TURN_LIST = 119, TURN_BET = 128,
                         TURN_POINTER = 142;
    static inline const YunActGiftCell::ComTbl GIFT_TBL{78, 79, 80, 81, 82};
    static inline const YunActRankCell::ComTbl RANK_TBL{101, 94, 95, 54, 97, 99};
    static constexpr const char* RANK_FORMAT = "YunWonderfulDailog`3,%s,%s";
    static constexpr const char* PEOPLE_FORMAT = "YunWonderfulDailog`2,%s,%s";
    // The rush purchase, exchange and gift bag pages.
    static constexpr int RUSH_SHEET = 83, RUSH_TEMPLATE = 84, EXCHANGE_SHEET = 32, EXCHANGE_TEMPLATE = 70,
                         GIFTBAG_PANEL = 66, GIFTBAG_BTN = 67, GIFTBAG_GOT_LABEL = 68, GIFTBAG_CANT_LABEL = 69;
    static constexpr int GIFTBAG_CAN = 0, GIFTBAG_CANT = 1, GIFTBAG_GOT = 2;
    static inline const YunRushPurchaseCell::ComTbl RUSHPURCHASE_TBL{87, 91, 89, 88, 92, "wonderful_btn1",
                                                                     "wonderful_btnGray1"};
    static inline const YunCollectionWordCell::ComTbl EXCHANGE_TBL{71, 73, 74, "wonderful_btn1", "wonderful_btnGray1"};
    static inline const YunActRushCalls RUSH_CALLS{{"Wonderful_xianshiqianggou", "YunWonderfulDailog`7,"},
                                                   {"Wonderful_duihuan_system", "YunWonderfulDailog`11,"},
                                                   {"Wonderful_QuanmingLibao", "YunWonderfulDailog`9,"}};

    static inline const ShopRow SHOP{15,
                                     "Wonderful_huodong_shengmishangdian",
                                     "Wonderful_shenmishangdian_shuaxin",
                                     true,
                                     107,
                                     103,
                                     105,
                                     106,
                                     108,
                                     109,
                                     {104, 105, 106, 108},
                                     {110, 111, 113, 114, "wonderful_btn1", "wonderful_btnGray1"}};

    YunWonderfulDailog()
        : YunActShopPage("wonderful"),
          m_turnPage(std::make_shared<YunTurnPage<YunWonderfulDailog>>(*this, YunTurnRow::wonderful())),
          m_entryPage(std::make_shared<YunEntryPage<YunWonderfulDailog>>(*this, YunEntryRow::wonderful())) {}

    static const Table& table();
    void LoadokInit() override;

    // ---- openers ----
    void initChargeGift();
    void initPeople();
    void initRank();
    void initOnLineGift();
    void initSingleCharge();
    void initRepeatConsume();
    void initRepeatCharge();

    // ---- claims ----
    // The claim handler of the activity's gift rows; empty for an id without one.
    rt::Function getOnGiftGetHandler(const std::string& key);
    void onChargeGiftGet(const std::shared_ptr<YunActGiftCell>& cell);
    void onPeopleGet(const std::shared_ptr<YunActGiftCell>& cell);
    void onOnLineGet(const std::shared_ptr<YunActGiftCell>& cell);
    void onSingleGet(const std::shared_ptr<YunActGiftCell>& cell);
    void onRepeatComsume(const std::shared_ptr<YunActGiftCell>& cell);
    void onRepeatCharge(const std::shared_ptr<YunActGiftCell>& cell);
    void onRankGet(const std::shared_ptr<YunActRankCell>& cell);

    // ---- the wheel (activity 17, answers 17 and 18) ----
    void initTurntable() { m_turnPage->initTurntable(); }
    void showTurntable(const Parts& res) { m_turnPage->showTurntable(res); }
    void setTurnRes(const Parts& res) { m_turnPage->setTurnRes(res); }
    void clearTurntable() { m_turnPage->clearTurntable(); }
    std::shared_ptr<YunTurnPage<YunWonderfulDailog>> m_turnPage;

    // ---- the entry pages (activities 14 and 16; no answer) ----
    void initGoldParty() { m_entryPage->initEntry(curId()); }
    void initTreasure() { m_entryPage->initEntry(curId()); }
    std::shared_ptr<YunEntryPage<YunWonderfulDailog>> m_entryPage;

protected:
    void clearPages() override;

private:
    std::string curId() const { return m_cCurCell ? m_cCurCell->getId() : std::string(); }
};

}  // namespace ui::active
