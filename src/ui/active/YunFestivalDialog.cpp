/*
 * Binds the festival window to the shared event frame. table() pairs activity ids with openers,
 * answer numbers with handlers, and activity ids with the cleanups for a stopped activity. An
 * opener sends a request that starts with route() and the page's number, and the answer bearing
 * that number goes to the handler listed for it. The claim methods reuse their opener's server
 * function, with the row's index where the opener sends 0. LoadokInit prepares the layout before a
 * page is used, and clearPages drops the state of the pages.
 */
#include "ui/active/YunFestivalDialog.h"

#include "component/K3Panel.h"
#include "starling/utils/sprintf.h"

namespace ui::active {

using F = YunFestivalDialog;

const YunFestivalDialog::Table& YunFestivalDialog::table() {
    // Built on the first call and then shared by every window of this class. It holds member
    // pointers and plain values, so nothing in it may depend on one window.
    static const Table t = [] {
        Table t;
        t.listFn = "JieRiHuoDongViewControl";
        t.timeFn = "jierihuodong_shijian";
        t.redFn = "jieriqingdian_kelingqujiangli";
        t.tabImage = BTN_IMAGE;
        t.row = &mydb_gamecfg::mydb_yunFestival_get;
        t.rows = &mydb_gamecfg::mydb_yunFestival_map;
        t.disposeTabsOneByOne = true;
        // activity ids -> the answer number of their page and its opener
        t.put({3}, 3, &F::initGiftBag);
        t.put({5}, 4, &F::initExchange);
        t.put({9}, 5, &F::initOnLineGift);
        t.put({10}, 7, &F::initRushPurchase);
        // Four activities share answer 97, so the number alone does not tell them apart;
        // initPeople therefore adds the selected id to its request. Answer 96 works the same way
        // for the rank activities.
        t.put({18, 20, 21, 23}, 97, &F::initPeople);
        t.put({19}, 19, &F::initChargeGift);
        t.put({22, 24, 25, 26}, 96, &F::initRank);
        t.put({27}, 27, &F::initShop);
        t.put({29}, 28, &F::initTurntable);
        // -1 stands for no answer page: these tabs send no page request, and answers has no entry
        // under that number.
        t.put({2, 6, 7, 8, 14, 28}, -1, &F::initEntry);
        // The festival's own pages: their openers join with them.
        t.put({4}, 6, &F::initOverGift);
        t.put({11}, 11, &F::initRevelry);
        t.put({12}, 12, &F::initSbk);
        t.put({15}, 15, &F::initPeoPurchase);
        t.put({16}, 16, &F::initLuckyBox);
        t.put({17}, 17, &F::initFestivalGift);
        t.put({30}, 30, &F::initResExchange);
        // page answers -> their handlers; activities -> what goes when they stop
        t.answers[3] = &F::showGiftBag;
        t.answers[4] = &F::showExchange;
        for (int n : {5, 19, 97}) t.answers[n] = &F::showGiftCells;
        t.answers[7] = &F::showRushPurchase;
        t.answers[27] = &F::showShop;
        t.answers[28] = &F::showTurntable;
        // This 29 is an answer number, the result of a draw; the wheel's page itself answers as
        // 28, though its activity id is 29.
        t.answers[29] = &F::setTurnRes;
        t.answers[96] = &F::showRankCells;
        t.answers[6] = &F::showOverGift;
        t.answers[17] = &F::showFestivalGift;
        t.answers[30] = &F::showResExchange;
        t.answers[15] = &F::showPeoPurchase;
        t.answers[16] = &F::showLuckyBox;
        t.answers[11] = &F::showRevelry;
        t.answers[12] = &F::showSbk;
        // The keys change here from answer numbers to activity ids. The exchange, for example, is
        // answers[4] but clears[5], and the rush purchase is answers[7] but clears[10].
        t.clears[3] = &F::clearGiftBag;
        t.clears[5] = &F::clearExchange;
        t.clears[10] = &F::clearRushPurchase;
        t.clears[27] = &F::clearShop;
        t.clears[29] = &F::clearTurntable;
        t.clears[4] = &F::clearOverGift;
        t.clears[17] = &F::clearFestivalGift;
        t.clears[30] = &F::clearResExchange;
        t.clears[15] = &F::clearPeoPurchase;
        t.clears[16] = &F::clearLuckyBox;
        t.clears[11] = &F::clearRevelry;
        t.clears[12] = &F::clearSbk;
        return t;
    }();
    return t;
}

void YunFestivalDialog::LoadokInit() {
    YunActFrame::LoadokInit();
    initNativeLabels({RES_DES});
    const auto& turn = YunTurnRow::festival();
    // These panels are only patterns for rows and cells, so they are hidden here; one the layout
    // lacks is skipped.
    for (int id : {GIFT_TEMPLATE, RANK_TEMPLATE, RUSH_TEMPLATE, EXCHANGE_TEMPLATE, SHOP.cellTemplate, turn.rowTemplate,
                   turn.desPanel, FESTIVAL_TEMPLATE, RES_TEMPLATE, LUCKY_TEMPLATE, PEO_TEMPLATE,
                   YunRevelryPage<YunFestivalDialog>::CELL_TEMPLATE})
        if (const auto p = getPanel(id)) p->setVisible(false);
}

// The pages' state in the order it goes: the over-gift first, the festival's other pages after
// the wheel (the revelry, the siege, the whole-people purchase, the lucky box, the festival gift,
// the resource exchange).
void YunFestivalDialog::clearPages() {
    clearOverGift();
    clearGiftBag();
    clearExchange();
    clearRushPurchase();
    clearShop();
    clearTurntable();
    clearRevelry();
    clearSbk();
    clearPeoPurchase();
    clearLuckyBox();
    clearFestivalGift();
    clearResExchange();
    // The rank and gift lists have no entry in the table's clears, so this is where this class
    // clears them.
    clearRankCells(true);
    clearGiftCells(true);
}

// ---- openers ----

void YunFestivalDialog::initOnLineGift() { send("zaixianhaoli", route() + "5,0"); }
void YunFestivalDialog::initChargeGift() { send("JieRi_meirichongzhi", route() + "19,0"); }
// With activity 20 selected the text after the route is "97,0,20"; the 0 asks for the page, not
// for a claim.
void YunFestivalDialog::initPeople() { send("JieRi_Wholepeople", route() + "97,0," + curId()); }
void YunFestivalDialog::initRank() { send("JieRi_Haoli", route() + "96,0," + curId()); }

// ---- claims ----

rt::Function YunFestivalDialog::getOnGiftGetHandler(const std::string& key) {
    // Keys are activity ids as text, not answer numbers: whole-people rows are found under 18, 20,
    // 21 or 23, not under 97.
    if (key == "9") return rt::fn(this, &F::onOnLineGet);
    if (key == "19") return rt::fn(this, &F::onChargeGiftGet);
    if (key == "18" || key == "20" || key == "21" || key == "23") return rt::fn(this, &F::onPeopleGet);
    return {};
}

void YunFestivalDialog::onOnLineGet(const std::shared_ptr<YunActGiftCell>& cell) {
    send("zaixianhaoli", route() + "5," + std::to_string(cell->getIndex()));
}

void YunFestivalDialog::onChargeGiftGet(const std::shared_ptr<YunActGiftCell>& cell) {
    send("JieRi_meirichongzhi", route() + "19," + std::to_string(cell->getIndex()));
}

void YunFestivalDialog::onPeopleGet(const std::shared_ptr<YunActGiftCell>& cell) {
    // The format already carries the window's name, so route() is not added. Row index 2 under
    // activity 20 gives "YunFestivalDialog`97,2,20".
    send("JieRi_Wholepeople", starling::utils::sprintf(PEOPLE_FORMAT, std::to_string(cell->getIndex()), curId()));
}

void YunFestivalDialog::onRankGet(const std::shared_ptr<YunActRankCell>& cell) {
    send("JieRi_Haoli", starling::utils::sprintf(RANK_FORMAT, std::to_string(cell->getIndex()), curId()));
}

}  // namespace ui::active
