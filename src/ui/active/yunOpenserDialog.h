// The open-server window, built from the layout "yunOpenSerdialog": the opening period's
// activities as a column of tabs (reply 1 lists their ids), the page of the selected tab on the
// right, red dots (reply 21), a count-down the pages start, and the services its pages share
// (list scrolling, pictures, award item lists, the recharge jump).
//
// Requests are server script calls whose arguments end with the route
// "yunOpenserDialog`<reply>[,<values>]"; each answer reaches OnScriptMsg as
// "<reply>+<field>+<field>...". The reply number is the leading integer of the text: no digits,
// no handler. A reply number without a handler is ignored.
//
// Tabs: reply 1 hides the selected tab's page (and the description, title and count-down
// panels), empties the column, the tab map and the selection, then adds one tab per id that
// has a row in the activity table (an id without a row leaves its slot 78 high empty; at most 256
// tabs, the rest dropped with a log line) and selects the first id's tab, sending its page
// request; no ids, or a first id without a row: nothing is selected or sent. A tap on the
// selected tab sends nothing; reply 99 asks for the selected tab's page again.
//
// Red dots: reply 21's fields from 3 on are "<key>=<flag>"; only the keys of RED_TBL light (flag
// not "0") or darken their activity's tab.
//
// Page answers: each page draws only its own answers (pageOwns) while it is the page shown; an
// answer of another page is dropped (the red-dot query after a claim still goes).
//
// The count-down runs as a stage timer function bound weakly to the window for the page whose
// answer started it, until it ends (the consume pages then ask again), is restarted, another
// page is shown or the window goes.
//
// Gift purchase (activity 1, reply 2 "2+<state 1..4>+<items 1..4>", items "<lead>-<item>-..."):
// four bag tabs (20 to 23) show their stored state on button 33 (state 0 buys or claims the bag);
// a tab change sends nothing. The item grids are built once per window, from the first reply of
// all nine fields, in rows of four 105 and 95 apart, each grid sized to its cells and centred in
// its bag page (a bag without items is 0 × 0); later replies change the states only.
//
// Boss kills (activity 2, reply 3 "3+<state 1..4>+<id>=<status>=<index>-...+<award 1..4>"): every
// reply shows page 1; a page is four bosses of the index-sorted list, the portrait that of the
// place in the list, the name the monster's up to its "_", a killed boss (status 2) without its
// panel; a slot past the list or a boss the monster table lacks shows no name and the
// not-killed look. Paging (64, 65) sends nothing; button 63 claims the page's award.
//
// Castle siege (activity 7, reply 4 "4+<state>+<items>"): state 0 claims; a reply without the
// award field keeps the grid (and a reopened window draws the stored awards at once).
//
// A field read past the stored reply is empty (a state of 0).
//
// Consume snatch (activity 8, reply 9 "9+<seconds>+<running period>+<value 1>+<value 2>+<rank>=
// <state>[=<winner>]...+<rank>-<item>-..."): three period tabs; every opening starts on period 1
// and asks for it, then the page follows the server's running period unless a tab was just tapped
// (the reply after a tap is shown as it is). A running period of 4 or more allows periods 1 to 3;
// a later period's tab shows the notice "openSer" 3 and sends nothing; a period without a tab (0
// or below) selects nothing. Rows are made once per window (at most kSnatchRows) and reused for
// every period; award entries are kept per period across windows, and a reply without them uses
// the stored ones. The period's count-down runs in label 213; at its end the period is asked again.
//
// Consume rank (activity 9, reply 10 "10+<seconds>+<value>+<unused>+<place>=<state>=<winner>...+
// <place>-<item>-...+<description>"): the rank view's places, awards and description (stored
// across windows for answers of states only), the value ("0" reads "openSer" 1) and the window's
// count-down; a place's claim asks "xiaofeipaihang_sys" with "yunOpenserDialog`10,<place>".
//
// Contest lists (activity 3 and the list tab of 4 to 6; replies 5 to 8): a reply replaces the
// kind's stored fields "<n>+<state>...+<award>..." and builds one row per state (N =
// (length - 1) / 2; an even length builds one row more) unless the list already holds that kind,
// then scrolls to the first claimable row. A claim answer (95 to 98) in the same layout sends one
// update event on the list per field that changed and moves the list only when the claimed row is
// still claimable. Level-rank pages (4 to 6): reply 15 opens the list tab or the rank tab; the rank
// view (reply 16) shows the player's values, the three places' winners, states and awards, and
// keeps the awards and description of an earlier reply when the answer carries states only.
//
// Fund (activity 10, reply 11 "11+<seconds>+<eligible>+<bought>=<amount>+<state>=<amount>..." with
// five levels, states 0 claimable, 1 not yet due, 2 claimed): the recharge button while not
// eligible, the buy button while eligible and not bought; the level shown is the highest whose
// state is not 1, else level 1 once bought, else none (level taps then do nothing until a reply
// allows selection). Buy and claim check the stored states before sending. Set up once per window.
//
// Finance (activity 12, reply 14 "14+<value>+<buy state>+<row>..."): buy state 0 can buy, 2
// bought, others cannot; rows (finance rows from the window's building on) are made on the first
// reply and reused, a longer reply adds the rows missing (up to kRowCap); the list scrolls
// smoothly to the first claimable row.
//
// Wheel (activity 11, replies 12 and 13): the page kind of the themed windows with a chosen number
// of draws (input 301, digits only, confirmed before the call), the draws left and no prize cells.
//
// Closing sends "shifouyoujianglingqu" with "control`21,1" (the main screen's dots) first.
// The page store (yunData) and the static page data outlive the window and start over at
// server or role selection (clearStores).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "component/SingletonDialog.h"
#include "rt/Function.h"
#include "rt/Value.h"
#include "starling/utils/Countdown.h"

namespace rt {
class Event;
}
namespace component {
class K3Button;
class K3Label;
class K3ListBox;
class K3Panel;
}  // namespace component
namespace ui::item {
class itembox;
}
namespace starling::display {
class Image;
}

namespace ui::active {

class YunConsumeSnatchCell;
class YunOpenSerCell;
template <class W>
class YunTurnPage;
struct YunTurnRow;

class yunOpenserDialog : public component::SingletonDialog<yunOpenserDialog> {
public:
    static constexpr uint32_t COLOR_ENABLE = 0xFFFFCC;
    static constexpr uint32_t COLOR_UNENABLE = 0x999999;
    static constexpr int ROW_HEIGHT = 109;
    static constexpr int CELL_HEIGHT = 78;
    static constexpr int ITEM_WIDTH = 83, ITEM_HEIGHT = 83;
    static constexpr int HORIZONTAL_GAP = 22, VERTICAL_GAP = 12;
    static constexpr int ROW_MAX = 4;
    static constexpr int RANK_STATE_CAN = 0, RANK_STATE_CANT = 1, RANK_STATE_GOT = 2;
    static constexpr int MAX_PERIOD = 3;
    static constexpr double TURNTABLE_PIVOT_X = 18.0, TURNTABLE_PIVOT_Y = 70.0;
    static constexpr int TURNTABLE_SCORES = 8;
    // Rows made from one answer, at most.
    static constexpr size_t kRowCap = 256;

    static constexpr int kTabSheet = 146, kTabTemplate = 147, kDesPanel = 337, kDesLabel = 39, kTimeLabel = 40,
                         kTitlePanel = 350, kCountDownPanel = 287, kCountDownLabel = 291, kRankPanel = 384,
                         kDecorPanel = 418, kContestList = 91;
    static constexpr int kKindOneLabel = 345, kLevelTitle = 346, kLevelTabBar = 347, kListTab = 348, kRankTab = 349,
                         kRankDes = 411, kRankValue2 = 413, kRankCaption = 414, kRankValue1 = 415, kRankTime = 417,
                         kRankDecor = 419;

    // A level-rank activity's row: the contest kind sent to the server, "openSer" texts of the
    // title, the two tabs, the closed-list message and the value caption, the place image and the
    // "yunactivedes" time text.
    struct LevelRow {
        int key, title, tab1, tab2, cant;
        std::string rankBg;
        int rankName, time;
    };
    // A place of a rank view: its background, award panel, winner label, claim button, got label.
    struct RankPlace {
        int bg, panel, label, btn, got;
    };
    using RankTable = std::map<std::string, RankPlace>;
    static const std::map<std::string, LevelRow>& LEVEL_TBL();
    static const RankTable& LEVEL_RANK_TBL();

    // A red-dot key of reply 21 to its activity id.
    static const std::map<std::string, std::string>& RED_TBL();
    // Page data the pages keep across windows.
    // A level-rank activity's last award entries and description (the description last).
    static inline std::map<int, std::vector<std::string>> m_sLevelData;
    // The consume snatch's award entries of each period; the consume rank's entries and description.
    static inline std::map<int, std::vector<std::string>> m_snatchData;
    static inline std::vector<std::string> m_rankData;
    // The page store and the page data start over (server or role selection).
    static void clearStores();

    yunOpenserDialog();

    void LoadokInit() override;
    void OnScriptMsg(const std::vector<std::string>& args) override;
    void onClose() override;
    void dispose() override;

    // ---- tabs and page switch ----
    void showCells(const std::vector<std::string>& parts);
    void onCellBtn(const std::shared_ptr<YunOpenSerCell>& cell, bool refresh = false);
    void setCellSelected(const std::shared_ptr<YunOpenSerCell>& cell, bool selected);
    void setCurCell(int id);
    void refreshCurAct();
    void refreshRedTip(const std::vector<std::string>& parts);
    // The tab of an activity id, or null.
    std::shared_ptr<YunOpenSerCell> cellOf(const std::string& id) const;
    std::shared_ptr<YunOpenSerCell> curCell() const { return m_cCurCell.lock(); }
    size_t cellCount() const { return m_cells.size(); }
    // The activity whose page the last page switch showed (0: none since the last tab list).
    int shownPage() const { return m_shownPage; }
    // Whether the page of that activity draws the page answer of that number.
    static bool pageOwns(int activity, int answer);

    // ---- services for the pages ----
    void showCountDown(const std::vector<std::string>& parts);
    void removeCountDown();
    void countDownOver();
    void onEnterFrame();
    bool countDownRunning() const;
    std::string formatTime(double seconds) const;
    // Scrolls the list so that row index (from 1) is in view, smoothly over 250 ms when asked.
    static void scrollTo(const std::shared_ptr<component::K3ListBox>& list, int index, bool smooth);
    // The index of the first field holding both "-" and "=" (an award list), else the count.
    static int getAwardBegin(const std::vector<std::string>& parts);
    static std::string getRealName(const std::string& name);
    template <class Cell>
    static void clearItems(std::vector<std::shared_ptr<Cell>>& items) {
        for (const auto& c : items)
            if (c) c->dispose();
        items.clear();
    }
    // Shows the picture prefix + name + ".jpg" in the image, booked under key (SharedPictures):
    // it leaves memory with removeJpgOpsByKey or the window, also while it still loads.
    void loadJpgOp(const std::shared_ptr<starling::display::Image>& image, const std::string& name, const std::string& key,
                   const std::string& prefix);
    void removeJpgOpsByKey(const std::string& key);
    void removeAllJpgOps();
    const std::map<std::string, std::vector<std::string>>& loadedOps() const { return m_loadedOps; }
    void onCharge(rt::Event& e);

    // ---- contest lists ----
    void showjingjiLst(const std::vector<std::string>& data, int type);
    void cellGetBtnHandler(const std::string& key);
    int getNextAwardIndex(const std::vector<std::string>& data);
    void showNextAward(const std::vector<std::string>& data, bool smooth);
    int curType() const { return m_curType; }
    const std::string& curGetCellIndex() const { return m_sCurGetCellIndex; }

    // ---- level-rank pages ----
    void setLevelTitle(int type);
    void setCurLevelType(int type);
    void showLevelType(const std::vector<std::string>& parts);
    void onLevelTab(rt::Event& e);
    void showLevelCant();
    void requireLevelList();
    void requireLevelRank();
    void initLevelRank();
    void showLevelRankBg();
    void showLevelRank(const std::vector<std::string>& parts);
    void onLevelRankGet(rt::Event& e);
    int curLevelType() const { return m_iCurLevelType; }
    bool levelCan() const { return m_levelCan; }
    std::shared_ptr<component::K3Button> curLevelTab() const { return m_cCurLevelTab.lock(); }
    const std::vector<std::shared_ptr<item::itembox>>& levelItems() const { return m_levelItems; }

    // ---- rank view (shared with the consume rank page) ----
    // The store emptied, then parts[begin...] in order.
    static void setRankData(const std::vector<std::string>& parts, int begin, std::vector<std::string>& store);
    void showRankAwards(const std::vector<std::string>& store, std::vector<std::shared_ptr<item::itembox>>& items,
                        const RankTable& table);
    void initRankAwards(const std::vector<std::string>& entry, const std::shared_ptr<component::K3Panel>& panel,
                        std::vector<std::shared_ptr<item::itembox>>& items);
    void setRankState(const std::string& entry, const RankTable& table);
    void showRankDes(const std::vector<std::string>& store, int labelId);
    void clearRankAwards(std::vector<std::shared_ptr<item::itembox>>& items, const RankTable& table);

    // ---- page members (each page fills its own in) ----
    int getSnatchPeriod() const { return m_snatchPeriod; }

    // ---- consume snatch (activity 8, reply 9) ----
    // The tab button of each period.
    static const std::map<std::string, int>& SNATCH_TBL();
    static constexpr int kSnatchRunning = 212, kSnatchTime = 213, kSnatchOver = 214, kSnatchValue1 = 220,
                         kSnatchValue2 = 221, kSnatchSheet = 204, kSnatchTemplate = 199;
    // Prize ranks of a period, at most.
    static constexpr size_t kSnatchRows = 64;
    void initConsumeSnatch();
    void initSnatchTabs();
    void onConsumeSnatchTab(rt::Event& e);
    void setSnatchPeriod(int period);
    void showConsumeSnatch(const std::vector<std::string>& res);
    void setSnatchData(const std::vector<std::string>& res, int begin);
    void initSnatchCells();
    void showSnatchCells();
    void showSnatchCountDown();
    void clearSnatchCells();
    void clearConsumeSnatch();
    int maxPeriod() const { return m_maxPeriod; }
    bool onSnatchTab() const { return m_bIsOnSnatchTab; }
    std::vector<std::shared_ptr<YunConsumeSnatchCell>> m_snatchCells;
    double m_nSnatchRTime = 0;

    // ---- consume rank (activity 9, reply 10) ----
    static const RankTable& RANK_TBL();
    static constexpr int kConsumeRankDes = 241, kConsumeRankValue = 244, kConsumeRankDecor = 376;
    void initConsumeRank();
    void showConsumeRank(const std::vector<std::string>& res);
    void onRankGetBtn(rt::Event& e);
    void clearConsumeRank();
    std::vector<std::shared_ptr<item::itembox>> m_rankItems;

    // ---- gift purchase (activity 1, reply 2) ----
    // A bag's tab: its page, its item grid, its field of reply 2 and where the gift picture goes.
    struct GiftBagRow {
        int panel, itemPanel;
        size_t dataKey;
        int x, y;
    };
    static const std::map<std::string, GiftBagRow>& GIFTBAG_TBL();
    static constexpr int kGiftBuyBtn = 33, kGiftPicture = 308, kGiftWord = 309;
    void tapbtnclick(int tabId);
    void onActive1params(rt::Event& e);
    void onGetactive1(rt::Event& e);
    void showGiftBagItems();
    void initGiftBagItems(const std::shared_ptr<component::K3Panel>& panel, const std::string& text);
    void clearGiftBagItems();
    void clearGiftBag();
    int m_iCurActive1BtnId = 20;
    int cur_active1type = 1;
    bool showed = false;

    // ---- boss kills (activity 2, reply 3) ----
    struct BossRecord {
        std::string id, status;
        int index;
    };
    static constexpr int kBossGetBtn = 63, kBossPageUp = 64, kBossPageDown = 65, kBossAwards = 140,
                         kBossTitle = 312, kBossTitle2 = 310, kBossPortrait = 48, kBossKilled = 52, kBossName = 66,
                         kBossDecor = 342;
    // The stored boss list (field 5 of reply 3), in index order (at most kRowCap).
    static const std::vector<BossRecord>& bossRecords();
    void initBoss();
    void showinfos1();
    void active2showPage();
    void onPageup(rt::Event& e);
    void onPageDown(rt::Event& e);
    void onGetbossrewards(rt::Event& e);
    int curpage = 1;

    // ---- castle siege (activity 7, reply 4) ----
    static constexpr int kSbkGetBtn = 74, kSbkAwards = 75;
    void showSbkAwards();
    void clearSbkAwards();
    void clearSbk();
    void getsbkGetbossrewards(rt::Event& e);
    std::vector<std::shared_ptr<item::itembox>> m_sbkItems;

    // ---- fund (activity 10, reply 11) ----
    // A fund level's touchable panel, its level and its index into m_fundData.
    struct FundRow {
        int panel, level, buyKey;
    };
    static const std::map<std::string, FundRow>& FUND_TBL();
    static constexpr int kFundPicPanel = 182, kFundRechargeBtn = 265, kFundBuyBtn = 293, kFundGetBtn = 270,
                         kFundMarker = 292, kFundYield = 271, kFundSycee = 272, kFundLevelAmount = 269,
                         kFundAmount = 264, kFundBefore = 258, kFundAfter = 260;
    void initFund();
    void showFund(const std::vector<std::string>& res);
    void setFundData(const std::vector<std::string>& res);
    void setFundSelected(int index);
    void onFundLevel(rt::Event& e);
    void onFundGet(rt::Event& e);
    void onFundBuy(rt::Event& e);
    void clearFund();
    std::shared_ptr<starling::display::Image> m_fundOp;
    std::vector<std::string> m_fundData;
    bool m_bFundCanSel = true;
    int m_iFundBuyKey = -1;

    // ---- finance (activity 12, reply 14) ----
    static constexpr int kFinanceBuyBtn = 328, kFinanceList = 329, kFinanceTemplate = 330, kFinanceValue = 325;
    void initFinance();
    void showFinance(const std::vector<std::string>& res);
    void initFinanceCells(int count = 3);
    void showFinanceCells(const std::vector<std::string>& res);
    void showFinacneCan();
    void onBuyFinance(rt::Event& e);

    // ---- wheel (activity 11, replies 12 and 13) ----
    static std::string route() { return "yunOpenserDialog`"; }
    static constexpr bool kTurnChosenDraws = true;
    static void scrollToListBoxEnd(const std::shared_ptr<component::K3ListBox>& list);
    void initTurntable();
    void showTurntable(const std::vector<std::string>& res);
    void setTurnRes(const std::vector<std::string>& res);
    void clearTurntable();
    std::shared_ptr<YunTurnPage<yunOpenserDialog>> m_turnPage;

    std::vector<std::string> bosslst;
    std::string m_sHour, m_sMinute, m_sSecond;
    double m_nResidueTime = 0;

protected:
    // A reply of a page: the page's handler (nothing until the page has one).
    void pageReply(int n, const std::vector<std::string>& parts);

    int m_snatchPeriod = -1;
    int m_maxPeriod = 1;
    bool m_bIsOnSnatchTab = false;
    bool m_bSnatchTabsInit = false;
    bool m_bRankInit = false;
    std::shared_ptr<component::K3Button> snatchTab(int period) const;
    // The window's count-down from that many seconds, written into the label each turn.
    void startCountDown(double seconds, const std::shared_ptr<component::K3Label>& label);

private:
    void askRedDots();
    void send(const std::string& function, const std::string& args);
    // Replies 2, 3 and 4.
    void showGiftReply(const std::vector<std::string>& parts);
    void showBossReply(const std::vector<std::string>& parts);
    void showSbkReply(const std::vector<std::string>& parts);
    bool m_bBossInit = false;
    // Replies 5 to 8 and 95 to 98.
    void showContestReply(int n, const std::vector<std::string>& parts);
    void updateContest(int n, const std::vector<std::string>& parts);

    // Contest lists and level-rank pages.
    int m_iCurLevelType = -1;
    bool m_levelCan = true;
    std::weak_ptr<component::K3Button> m_cCurLevelTab;
    bool m_bLevelInit = false;
    std::vector<std::shared_ptr<item::itembox>> m_levelItems;
    int m_curType = -1;
    std::string m_sCurGetCellIndex;

    std::map<std::string, std::shared_ptr<YunOpenSerCell>> m_cells;
    std::weak_ptr<YunOpenSerCell> m_cCurCell;
    std::map<std::string, std::vector<std::string>> m_loadedOps;
    std::shared_ptr<component::K3Label> m_cCountDownLabel;
    starling::utils::Countdown m_countDown;
    int m_shownPage = 0;
    // The page whose answer started the count-down.
    int m_countDownPage = 0;
};

}  // namespace ui::active
