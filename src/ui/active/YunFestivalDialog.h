// The festival events window (layout "festival"): the event window frame over the activity table
// "clientdb_yunFestival_tbl". Opened by name ("opendialog`YunFestivalDialog"); the bridge then
// asks "JieRiHuoDongViewControl" for the activity list. Besides the frame's, the label 221 (the
// resource exchange's description) glows, and the tabs are taken off and disposed one by one
// before the tab list is emptied.
//
// Shared page kinds here (activity id -> answer number): the gift lists (online 9 -> 5, daily
// charge 19 -> 19, whole-people 18, 20, 21, 23 -> 97), the rank list (22, 24, 25, 26 -> 96), the
// all-players gift bag (3 -> 3), the exchange (5 -> 4), the rush purchase (10 -> 7), the mystery
// shop (27 -> 27, no red-dot query after a refresh or a buy), the wheel (29 -> 28, draws on 29)
// and the entry buttons of the event maps (2, 6, 7, 8), the merchant (14) and the treasure (28).
// Activity 13 asks for its time only; 1 and 31 and above open nothing.
//
// The festival's own pages: the over-gift (4 -> 6), the festival gift (17 -> 17) and the resource
// exchange (30 -> 30) (YunFestivalDialogGifts.cpp), the whole-people purchase (15 -> 15) and the
// lucky box (16 -> 16) (YunFestivalDialogLucky.cpp), and the revelry (11 -> 11) and siege rewards
// (12 -> 12) (YunRevelryPage.h, shared with the hundred-server window). A page joins by giving its
// opener, answer handler and clear in table() and its state's clear in clearPages().
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "component/RequestLatch.h"
#include "ui/active/YunActGiftCell.h"
#include "ui/active/YunActRankCell.h"
#include "ui/active/YunActRushPages.h"
#include "ui/active/YunActShopPage.h"
#include "ui/active/YunCollectionWordCell.h"
#include "ui/active/YunEntryPage.h"
#include "ui/active/YunFestivalGiftCell.h"
#include "ui/active/YunPeoPurchaseCell.h"
#include "ui/active/YunResExchangeCell.h"
#include "ui/active/YunRevelryPage.h"
#include "ui/active/YunRushPurchaseCell.h"
#include "ui/active/YunTurnPage.h"

namespace ui::active {

class YunFestivalDialog : public YunActShopPage<YunFestivalDialog, YunActRushPages<YunFestivalDialog>> {
public:
    static constexpr const char* BTN_IMAGE = "festival_cellbtn";
    static constexpr unsigned COLOR_WHITE = 0xFFFFFF, COLOR_BTN = 0xFFFFCC, COLOR_UNENABLE = 0x999999;
    static constexpr int GIFT_CAN = 0, GIFT_GOT = 1, GIFT_CANT = 2;
    // Layout ids of the lists and their row templates.
    static constexpr int GIFT_SHEET = 75, GIFT_TEMPLATE = 76, RANK_SHEET = 94, RANK_TEMPLATE = 95;
    static inline const YunActGiftCell::ComTbl GIFT_TBL{78, 79, 80, 81, 82};
    static inline const YunActRankCell::ComTbl RANK_TBL{98, 99, 100, 101, 102, 103};
    static constexpr const char* RANK_FORMAT = "YunFestivalDialog`96,%s,%s";
    static constexpr const char* PEOPLE_FORMAT = "YunFestivalDialog`97,%s,%s";
    // The rush purchase, exchange and gift bag pages.
    static constexpr int RUSH_SHEET = 83, RUSH_TEMPLATE = 84, EXCHANGE_SHEET = 32, EXCHANGE_TEMPLATE = 70,
                         GIFTBAG_PANEL = 66, GIFTBAG_BTN = 67, GIFTBAG_GOT_LABEL = 68, GIFTBAG_CANT_LABEL = 69;
    static inline const YunRushPurchaseCell::ComTbl RUSHPURCHASE_TBL{87, 91, 89, 88, 92, "festival_btn1",
                                                                     "festival_btnGray1"};
    static inline const YunCollectionWordCell::ComTbl EXCHANGE_TBL{71, 73, 74, "festival_btn1", "festival_btnGray1"};
    static inline const YunActRushCalls RUSH_CALLS{{"xianshiqianggou", "YunFestivalDialog`7,"},
                                                   {"duihuan_system", "YunFestivalDialog`4,"},
                                                   {"QuanmingLibao", "YunFestivalDialog`3,"}};
    // The mystery shop (no red-dot query after a refresh or a buy).
    static inline const ShopRow SHOP{27,
                                     "JieRi_huodong_shengmishangdian",
                                     "JieRi_shenmishangdian_shuaxin",
                                     false,
                                     108,
                                     104,
                                     106,
                                     107,
                                     109,
                                     110,
                                     {105, 106, 107, 109},
                                     {111, 112, 114, 115, "festival_btn1", "festival_btnGray1"}};

    YunFestivalDialog()
        : YunActShopPage("festival"),
          m_turnPage(std::make_shared<YunTurnPage<YunFestivalDialog>>(*this, YunTurnRow::festival())),
          m_entryPage(std::make_shared<YunEntryPage<YunFestivalDialog>>(*this, YunEntryRow::festival())),
          m_revelryPage(std::make_shared<YunRevelryPage<YunFestivalDialog>>(*this, YunRevelryRow::festival())) {}

    static const Table& table();
    void LoadokInit() override;

    // ---- openers ----
    void initOnLineGift();
    void initChargeGift();
    void initPeople();
    void initRank();

    // ---- claims ----
    // The claim handler of the activity's gift rows; empty for an id without one.
    rt::Function getOnGiftGetHandler(const std::string& key);
    void onOnLineGet(const std::shared_ptr<YunActGiftCell>& cell);
    void onChargeGiftGet(const std::shared_ptr<YunActGiftCell>& cell);
    void onPeopleGet(const std::shared_ptr<YunActGiftCell>& cell);
    void onRankGet(const std::shared_ptr<YunActRankCell>& cell);

    // ---- the wheel (activity 29, answers 28 and 29) ----
    void initTurntable() { m_turnPage->initTurntable(); }
    void showTurntable(const Parts& res) { m_turnPage->showTurntable(res); }
    void setTurnRes(const Parts& res) { m_turnPage->setTurnRes(res); }
    void clearTurntable() { m_turnPage->clearTurntable(); }
    std::shared_ptr<YunTurnPage<YunFestivalDialog>> m_turnPage;

    // ---- the entry pages (activities 2, 6, 7, 8, 14 and 28; no answer) ----
    void initEntry() { m_entryPage->initEntry(curId()); }
    std::shared_ptr<YunEntryPage<YunFestivalDialog>> m_entryPage;

    // ---- the revelry (activity 11, answer 11) and the siege rewards (activity 12, answer 12) ----
    void initRevelry() { m_revelryPage->initRevelry(); }
    void showRevelry(const Parts& res) { m_revelryPage->showRevelry(res); }
    void clearRevelry() { m_revelryPage->clearRevelry(); }
    void initSbk() { m_revelryPage->initSbk(); }
    void showSbk(const Parts& res) { m_revelryPage->showSbk(res); }
    void clearSbk() { m_revelryPage->clearSbk(); }
    std::shared_ptr<YunRevelryPage<YunFestivalDialog>> m_revelryPage;

    // ---- the festival gift (activity 17, answer 17; YunFestivalDialogGifts.cpp) ----
    // Answer "17+<state>...+<gift text>...+<description>": a row per gift text in list box 207,
    // the description in label 208, the states onto the rows in order. A states-only answer
    // builds the stored rows when the list has none (a window opened anew).
    static constexpr int FESTIVAL_LIST = 207, FESTIVAL_TEMPLATE = 209, FESTIVAL_UNTOUCHABLE = 213,
                         FESTIVAL_DES = 208;
    static constexpr double FESTIVAL_ROW_HEIGHT = 110;
    static inline const YunFestivalGiftCell::ComTbl FESTIVAL_TBL{210, 211, 212, "festival_btn", "festival_btnGray"};
    void initFestivalGift();
    void onFestivalGet(const std::shared_ptr<YunFestivalGiftCell>& cell);
    void showFestivalGift(const Parts& parts);
    void initFestival();
    void setFestivalState(const Parts& parts, size_t count);
    void clearFestivalGift();
    bool m_bFestivalInited = false;

    // ---- the over-gift (activity 4, answer 6) ----
    // Answer "6+<state>+<award items>": the awards drawn once per window in panel 53 under their
    // covers; button 54 claims (0), is grey (1) or takes the player to recharging (2, also before
    // the first answer).
    static constexpr int OVERGIFT_PANEL = 53, OVERGIFT_BTN = 54;
    static constexpr double OVERGIFT_PITCH = 115, OVERGIFT_GAP = 32, OVERGIFT_COVER = 107;
    void initOverGift();
    void onOverGiftBtn(rt::Event& e);
    void showOverGift(const Parts& parts);
    void showOverGiftAwards();
    void setOverGiftState(const Parts& parts);
    void clearOverGift();
    int m_OverGiftState = 2;
    bool m_bOverGiftInited = false;

    // ---- the resource exchange (activity 30, answer 30) ----
    // Answer "30+<index>-<state>...+<offer text>...+<description>": a two-column grid of offers
    // in sheet 215, the description in label 221; an exchange asks first, naming both items.
    static constexpr int RES_SHEET = 215, RES_TEMPLATE = 216, RES_DES = 221;
    static constexpr int RESCELL_GAP_H = 24, RESCELL_GAP_V = 10;
    static inline const YunResExchangeCell::ComTbl RES_TBL{217, 218, 219, 220, "festival_btn1", "festival_btnGray1"};
    void initResExchange();
    void showResExchange(const Parts& parts);
    void initResExchangeCells();
    void showResExchangeDes();
    void showResExchangeState(const Parts& parts, size_t count);
    void onResExchangeGet(const std::shared_ptr<YunResExchangeCell>& cell);
    // The confirmed exchange of the offer with that index.
    void resExchangeGet(const std::string& index);
    // The text of the confirmation box for an offer text.
    static std::string resExchangeQuestion(const std::string& info);
    void clearResExchange();
    // The cells of the grid by their offer's index (a later offer of the same index wins).
    std::map<std::string, std::shared_ptr<YunResExchangeCell>> m_resExchangeCells;

    // ---- the lucky box (activity 16, answer 16; YunFestivalDialogLucky.cpp) ----
    // Page answer "16+0+<button>+<button>+<status>+<item>+<record>...", a button
    // "<buy value>-<state>-<price>-<caption>" (state 0 usable), a record "<name>=<item id>=<count>";
    // buy result "16+<n>+<status>+<item id>=<count>...": one own record per result, appended under
    // the list, which then scrolls to its end. A record's item id and count are its last two
    // fields (a name may hold "="); one whose item has no table row is not shown; names and counts
    // are escaped before they enter a row's rich text. The list keeps the newest kMaxRows records.
    // One buy is in flight at a time: a tap before the buy's answer (or its time-out) sends nothing.
    static constexpr int LUCKY_STATE_CAN = 0, LUCKY_STATE_CANT = 1;
    static constexpr int LUCKY_ITEM = 195, LUCKY_BTN1 = 188, LUCKY_PRICE1 = 189, LUCKY_BTN2 = 190,
                         LUCKY_PRICE2 = 191, LUCKY_STATUS = 193, LUCKY_LIST = 196, LUCKY_TEMPLATE = 197,
                         LUCKY_ROW_LABEL = 198;
    static constexpr double LUCKY_ROW_HEIGHT = 30;
    void initLuckyBox();
    void onLuckyBuy(rt::Event& e);
    void showLuckyBox(const Parts& parts);
    void showLuckyOpen(const Parts& parts);
    void showLuckyBuy(const Parts& parts);
    void setLuckuyBuyBtn(int buttonId, int labelId, const std::string& info);
    void showLuckyList(const Parts& parts);
    void addLuckyRecord(const std::string& record);
    // A record's line for the list; empty when its item has no table row.
    static std::string luckyRecordText(const std::string& record);
    void clearLuckyBox();
    bool m_bLuckyInited = false;
    std::shared_ptr<item::itembox> m_cLuckyItem;
    component::RequestLatch m_luckyBuy;

    // ---- the whole-people purchase (activity 15, answer 15; YunFestivalDialogLucky.cpp) ----
    // Answer "15+<buy state>+<price>+<item>+<status>+<status>+<status>+<tier state>...[+<tier
    // text>...]": the buy button usable for state 0; one tier cell per tier state (made on demand,
    // at most kMaxRows, kept while the window lives), at the x positions of ("active", 15) (0 past
    // them); the tier texts stored under the activity describe the cells, also in a later window.
    static constexpr int PEO_STATE_CAN = 0, PEO_STATE_CANT = 1, PEO_STATE_START = 7;
    static constexpr int PEO_ITEM = 174, PEO_PRICE = 175, PEO_BTN = 176, PEO_STATUS1 = 181, PEO_STATUS2 = 182,
                         PEO_STATUS3 = 183, PEO_TEMPLATE = 184, PEO_PANEL = 199;
    static inline const YunPeoPurchaseCell::ComTbl PEO_TBL{185, 186, "festival_btn1", "festival_btnGray1"};
    void initPeoPurchase();
    void onPeoPurchase(rt::Event& e);
    void onPeoCellGet(const std::shared_ptr<YunPeoPurchaseCell>& cell);
    void showPeoPurchase(const Parts& parts);
    void addPeoCells(int count);
    void setPeoCellsInfo();
    void setPeoCellsState(const Parts& parts, size_t count);
    void hidePeoCells();
    void clearPeoPurchase();
    std::shared_ptr<item::itembox> m_cPeoItem;
    std::vector<std::shared_ptr<YunPeoPurchaseCell>> m_cPeoCells;
    bool m_bPeoNotShow = true;

protected:
    void clearPages() override;

private:
    // The selected activity's stored award fields; none when nothing is stored or selected.
    const Parts* storedFestivalData() const;
    std::string curId() const { return m_cCurCell ? m_cCurCell->getId() : std::string(); }
};

}  // namespace ui::active
