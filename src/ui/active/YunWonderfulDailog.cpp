/*
 * Wires the window's activities to server calls and page methods. table() ties activity ids to an
 * answer number and an opener, and ties answer numbers to the methods that draw and clear a page.
 * An opener or a claim sends a call that carries its page's answer number, and the reply bearing
 * that number is drawn by the method registered for it. Ids and answer numbers are separate sets
 * that overlap in value, so a change must keep them apart.
 */
#include "ui/active/YunWonderfulDailog.h"

#include "component/K3Panel.h"
#include "starling/utils/sprintf.h"

namespace ui::active {

using W = YunWonderfulDailog;

// Built by the lambda on the first call and shared from then on. It holds member pointers instead
// of bound calls, so one table serves whichever window is open.
const YunWonderfulDailog::Table& YunWonderfulDailog::table() {
    static const Table t = [] {
        Table t;
        t.listFn = "Wonderful_viewControl";
        t.timeFn = "Wonderful_shengyushijian";
        t.redFn = "Wonderful_shifoulingqu";
        t.tabImage = BTN_IMAGE;
        t.row = &mydb_gamecfg::mydb_yunWonderful_get;
        t.rows = &mydb_gamecfg::mydb_yunWonderful_map;
        // activity ids -> the answer number of their page and its opener
        t.put({1}, 1, &W::initChargeGift);
        // These ids share number 2, so the number alone cannot tell the activities apart; that is
        // why initPeople and onPeopleGet also send curId(). The rank ids under number 3 work the
        // same way.
        t.put({2, 3, 5, 19}, 2, &W::initPeople);
        t.put({4, 6, 8, 10, 22}, 3, &W::initRank);
        t.put({7}, 7, &W::initRushPurchase);
        t.put({9}, 9, &W::initGiftBag);
        t.put({11}, 11, &W::initExchange);
        t.put({12}, 12, &W::initOnLineGift);
        t.put({15}, 15, &W::initShop);
        t.put({17}, 17, &W::initTurntable);
        // Activity 18 answers as 19 because answer 18 is the wheel's draw result, while activity
        // 19 answers as 2.
        t.put({18}, 19, &W::initSingleCharge);
        t.put({20}, 20, &W::initRepeatConsume);
        t.put({21}, 21, &W::initRepeatCharge);
        // With -1 no drawing method is tied to the page: its opener fills it without a server
        // reply.
        t.put({14}, -1, &W::initGoldParty);
        t.put({16}, -1, &W::initTreasure);
        // Answer numbers, not activity ids: 19 here draws activity 18.
        for (int n : {1, 2, 12, 19, 20, 21}) t.answers[n] = &W::showGiftCells;
        t.answers[3] = &W::showRankCells;
        t.answers[7] = &W::showRushPurchase;
        t.answers[9] = &W::showGiftBag;
        t.answers[11] = &W::showExchange;
        t.clears[7] = &W::clearRushPurchase;
        t.clears[9] = &W::clearGiftBag;
        t.clears[11] = &W::clearExchange;
        t.answers[15] = &W::showShop;
        t.clears[15] = &W::clearShop;
        t.answers[17] = &W::showTurntable;
        t.answers[18] = &W::setTurnRes;
        t.clears[17] = &W::clearTurntable;
        return t;
    }();
    return t;
}

void YunWonderfulDailog::LoadokInit() {
    YunActFrame::LoadokInit();
    // Runs after the frame's own load step, and skips a panel the layout does not have.
    for (int id : {GIFT_TEMPLATE, RANK_TEMPLATE, RUSH_TEMPLATE, EXCHANGE_TEMPLATE, SHOP.cellTemplate, TURN_TEMPLATE, TURN_DES_PANEL})
        if (const auto p = getPanel(id)) p->setVisible(false);
}

void YunWonderfulDailog::clearPages() {
    clearGiftCells(true);
    clearRankCells(true);
    clearGiftBag();
    clearExchange();
    clearRushPurchase();
    clearShop();
    clearTurntable();
}

// ---- openers ----

void YunWonderfulDailog::initChargeGift() { send("Wonderful_meirichongzhi", route() + "1,0"); }
// The middle field is 0 to open and the cell's index to claim: for activity 5, "2,0,5" opens and
// "2,3,5" claims index 3.
void YunWonderfulDailog::initPeople() { send("Wonderful_Wholepeople", route() + "2,0," + curId()); }
void YunWonderfulDailog::initRank() { send("Wonderful_Haoli", route() + "3,0," + curId()); }
void YunWonderfulDailog::initOnLineGift() { send("Wonderful_zaixianhaoli", route() + "12,0"); }
void YunWonderfulDailog::initSingleCharge() { send("Wonderful_SingleCash", route() + "19,0"); }
void YunWonderfulDailog::initRepeatConsume() { send("Wonderful_RepeatCash_and_Cost", route() + "20,0,20"); }
void YunWonderfulDailog::initRepeatCharge() { send("Wonderful_RepeatCash_and_Cost", route() + "21,0,21"); }

// ---- claims ----

rt::Function YunWonderfulDailog::getOnGiftGetHandler(const std::string& key) {
    // The key is an activity id, so "18" leads to onSingleGet, which then sends answer number 19.
    if (key == "1") return rt::fn(this, &W::onChargeGiftGet);
    if (key == "2" || key == "3" || key == "5" || key == "19") return rt::fn(this, &W::onPeopleGet);
    if (key == "12") return rt::fn(this, &W::onOnLineGet);
    if (key == "18") return rt::fn(this, &W::onSingleGet);
    if (key == "20") return rt::fn(this, &W::onRepeatComsume);
    if (key == "21") return rt::fn(this, &W::onRepeatCharge);
    return {};
}

void YunWonderfulDailog::onChargeGiftGet(const std::shared_ptr<YunActGiftCell>& cell) {
    send("Wonderful_meirichongzhi", route() + "1," + std::to_string(cell->getIndex()));
}

void YunWonderfulDailog::onPeopleGet(const std::shared_ptr<YunActGiftCell>& cell) {
    send("Wonderful_Wholepeople", starling::utils::sprintf(PEOPLE_FORMAT, std::to_string(cell->getIndex()), curId()));
}

void YunWonderfulDailog::onOnLineGet(const std::shared_ptr<YunActGiftCell>& cell) {
    send("Wonderful_zaixianhaoli", route() + "12," + std::to_string(cell->getIndex()));
}

void YunWonderfulDailog::onSingleGet(const std::shared_ptr<YunActGiftCell>& cell) {
    send("Wonderful_SingleCash", route() + "19," + std::to_string(cell->getIndex()));
}

void YunWonderfulDailog::onRepeatComsume(const std::shared_ptr<YunActGiftCell>& cell) {
    // The window's name is written out here, as in the header's formats, instead of coming from
    // route(); a rename has to reach these strings too.
    send("Wonderful_RepeatCash_and_Cost",
         starling::utils::sprintf("YunWonderfulDailog`20,%s,20", std::to_string(cell->getIndex())));
}

void YunWonderfulDailog::onRepeatCharge(const std::shared_ptr<YunActGiftCell>& cell) {
    send("Wonderful_RepeatCash_and_Cost",
         starling::utils::sprintf("YunWonderfulDailog`21,%s,21", std::to_string(cell->getIndex())));
}

void YunWonderfulDailog::onRankGet(const std::shared_ptr<YunActRankCell>& cell) {
    send("Wonderful_Haoli", starling::utils::sprintf(RANK_FORMAT, std::to_string(cell->getIndex()), curId()));
}

}  // namespace ui::active
