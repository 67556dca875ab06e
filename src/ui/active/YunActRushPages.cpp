/*
 * Runs three pages on one pattern: an init method sends "0", a show method takes the answer, and a
 * tap sends a row number or "1" through the same page call. The two lists share showList, which
 * asks the frame's guard, builds rows from s_actDatas where needed and then sets the states. The
 * gift bag draws its items once and lets the state pick one of three components.
 */
#include "ui/active/YunActRushPages.h"

#include <algorithm>

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3TouchSheet.h"
#include "rt/Convert.h"
#include "rt/Log.h"
#include "rt/Text.h"
#include "starling/events/Event.h"
#include "ui/active/YunAwardCells.h"
#include "ui/active/YunCollectionWordCell.h"
#include "ui/active/YunRushPurchaseCell.h"
#include "ui/active/YunFestivalDialog.h"
#include "ui/active/YunWonderfulDailog.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"

namespace ui::active {

namespace {

// The head ends in a comma, so the tail becomes the last argument: "0" to open a page, a row
// number, or "1" for the gift bag claim.
void send(const YunActPageCall& call, const std::string& tail) {
    lua::LuaScript::sendLuaPack(call.fn, call.head + tail, 1, false, false);
}

// A state field as a number; one that is none reads as 0.
int stateOf(const std::string& s) { return rt::toInt32(rt::stringToNumber(s)); }

// The rows of a list leave it and go.
template <class Cell>
void disposeRows(const std::shared_ptr<component::K3TouchSheet>& sheet, std::vector<std::shared_ptr<Cell>>& rows) {
    if (sheet) sheet->Clear(true);
    for (const auto& r : rows) r->dispose();
    rows.clear();
}

// One row per stored text, 112 apart, each from the template with its component table, filled
// by setInfo(text, row number, handler) and added to the sheet.
template <class Cell, class Tbl>
void buildRows(const std::vector<std::string>& data, size_t count, const std::shared_ptr<component::K3Component>& tpl,
               const Tbl& tbl, const rt::Function& handler, const std::shared_ptr<component::K3TouchSheet>& sheet,
               std::vector<std::shared_ptr<Cell>>& rows, double height) {
    for (size_t i = 0; i < count; ++i) {
        auto cell = std::make_shared<Cell>(tpl);
        cell->setComTbl(tbl);
        cell->setX(0);
        cell->setY(height * double(i));
        // Row numbers start at 1, which keeps them apart from the "0" that opens the page through
        // the same server function; data[0] becomes row 1.
        cell->setInfo(data[i], int(i) + 1, handler);
        if (sheet) sheet->addChild(cell);
        rows.push_back(std::move(cell));
    }
}

// The states from field 1 up to end onto the rows, one each, while there are rows.
template <class Cell>
void applyStates(const std::vector<std::string>& parts, size_t end, const std::vector<std::shared_ptr<Cell>>& rows) {
    // Field 0 is no state, so field i belongs to row i - 1: with end 3, fields 1 and 2 set rows 0
    // and 1. Capping end guards the read of a shorter answer, and rows without a field keep their
    // state.
    end = std::min(end, parts.size());
    for (size_t i = 1; i < end && i - 1 < rows.size(); ++i) rows[i - 1]->setState(stateOf(parts[i]));
}

}  // namespace

// An activity stored with no fields counts as not stored, so callers may read field 0 of a result
// unchecked. The pointer leads into s_actDatas and must not be kept past a change to that entry.
template <class W>
const typename YunActRushPages<W>::Parts* YunActRushPages<W>::storedData() {
    if (!self().m_cCurCell) return nullptr;
    const auto stored = W::s_actDatas.find(self().m_cCurCell->getId());
    if (stored == W::s_actDatas.end() || stored->second.empty()) return nullptr;
    return &stored->second;
}

template <class W>
size_t YunActRushPages<W>::rowCount(const Parts& data) const {
    // Sizes are unsigned, so 2 fields or fewer have to be caught before subtracting; 5 fields give
    // 3 rows. The result never exceeds the number of fields, which buildRows relies on when it
    // reads data[i].
    const size_t count = data.size() > 2 ? data.size() - 2 : 0;
    if (count <= W::kMaxRows) return count;
    rt::trace("[" + W::shortName() + "] rows past " + std::to_string(W::kMaxRows) + " dropped:",
              int(count - W::kMaxRows));
    return W::kMaxRows;
}

template <class W>
void YunActRushPages<W>::showList(const Parts& parts, bool none, void (YunActRushPages::*init)(),
                                  void (YunActRushPages::*states)(const Parts&, size_t)) {
    // The guard runs before anything is drawn, and init reads s_actDatas rather than parts. States
    // come last because init replaces the row objects, and the new ones need them too. begin
    // serves twice: awards start there and states end there.
    if (!self().setActData(parts)) return;
    const size_t begin = W::getAwardBegin(parts);
    // Rows in the answer, or none made yet (a window opened anew): the rows from the stored data.
    if (begin < parts.size() || none) (this->*init)();
    (this->*states)(parts, begin);
}

// ---- rush purchase ----

template <class W>
void YunActRushPages<W>::initRushPurchase() {
    send(W::RUSH_CALLS.rush, "0");
}

template <class W>
void YunActRushPages<W>::showRushPurchase(const Parts& parts) {
    showList(parts, m_rushPurchaseCells.empty(), &YunActRushPages::initRushPurchaseCells,
             &YunActRushPages::showRushPurchaseState);
}

template <class W>
void YunActRushPages<W>::initRushPurchaseCells() {
    const Parts* data = storedData();
    // With nothing stored the present rows stay; initExchangeCells clears its list before this
    // test and ends up empty in that case.
    if (!data) return;
    const auto sheet = self().getTouchSheet(W::RUSH_SHEET);
    disposeRows(sheet, m_rushPurchaseCells);
    buildRows(*data, rowCount(*data), self().getPanel(W::RUSH_TEMPLATE), W::RUSHPURCHASE_TBL,
              rt::fn(&self(), &YunActRushPages::onRushPurchaseBuy), sheet, m_rushPurchaseCells, kPageRowHeight);
}

template <class W>
void YunActRushPages<W>::showRushPurchaseState(const Parts& parts, size_t end) {
    applyStates(parts, end, m_rushPurchaseCells);
}

template <class W>
void YunActRushPages<W>::onRushPurchaseBuy(const std::shared_ptr<YunRushPurchaseCell>& cell) {
    if (cell) send(W::RUSH_CALLS.rush, std::to_string(cell->getIndex()));
}

template <class W>
void YunActRushPages<W>::clearRushPurchase() {
    disposeRows(self().getTouchSheet(W::RUSH_SHEET), m_rushPurchaseCells);
}

// ---- exchange ----

template <class W>
void YunActRushPages<W>::initExchange() {
    send(W::RUSH_CALLS.exchange, "0");
}

template <class W>
void YunActRushPages<W>::showExchange(const Parts& parts) {
    showList(parts, m_exchangeCells.empty(), &YunActRushPages::initExchangeCells, &YunActRushPages::showExchangeState);
}

template <class W>
void YunActRushPages<W>::initExchangeCells() {
    const auto sheet = self().getTouchSheet(W::EXCHANGE_SHEET);
    disposeRows(sheet, m_exchangeCells);
    const Parts* data = storedData();
    if (!data) return;
    buildRows(*data, rowCount(*data), self().getPanel(W::EXCHANGE_TEMPLATE), W::EXCHANGE_TBL,
              rt::fn(&self(), &YunActRushPages::onExchangeGet), sheet, m_exchangeCells, kPageRowHeight);
}

template <class W>
void YunActRushPages<W>::showExchangeState(const Parts& parts, size_t end) {
    applyStates(parts, end, m_exchangeCells);
}

template <class W>
void YunActRushPages<W>::onExchangeGet(const std::shared_ptr<YunCollectionWordCell>& cell) {
    if (cell) send(W::RUSH_CALLS.exchange, std::to_string(cell->getIndex()));
}

template <class W>
void YunActRushPages<W>::clearExchange() {
    disposeRows(self().getTouchSheet(W::EXCHANGE_SHEET), m_exchangeCells);
}

// ---- gift bag ----

template <class W>
void YunActRushPages<W>::initGiftBag() {
    if (const auto btn = self().getButton(W::GIFTBAG_BTN)) {
        const rt::Function get = rt::fn(&self(), &YunActRushPages::onGiftBagGet);
        // This method may run more than once on the same button, so the test keeps one tap from
        // sending the claim twice. The labels are prepared in the same one-time step.
        if (!btn->hasEventListener(starling::events::Event::TRIGGERED, get)) {
            btn->addActionListener(get, 0);
            self().initNativeLabels({W::GIFTBAG_GOT_LABEL, W::GIFTBAG_CANT_LABEL});
        }
    }
    send(W::RUSH_CALLS.giftBag, "0");
}

template <class W>
void YunActRushPages<W>::showGiftBag(const Parts& parts) {
    if (!self().setActData(parts)) return;
    // A later answer changes just the button and the labels, as showGiftBagAward returns early
    // once it has run.
    showGiftBagAward();
    // A missing state or one that is no number reads as 0; one outside 0 to 2 shows nothing.
    const int state = stateOf(parts.size() > 1 ? parts[1] : std::string());
    for (const auto& [id, shownFor] : {std::pair{W::GIFTBAG_BTN, 0}, std::pair{W::GIFTBAG_CANT_LABEL, 1},
                                       std::pair{W::GIFTBAG_GOT_LABEL, 2}})
        if (const auto c = self().getComponent(id)) c->setVisible(state == shownFor);
}

template <class W>
void YunActRushPages<W>::showGiftBagAward() {
    // Drawn (or tried) once per window: the flag goes up before the data is read.
    if (m_bGiftBagInited) return;
    m_bGiftBagInited = true;
    const Parts* data = storedData();
    if (!data) return;
    const auto panel = self().getPanel(W::GIFTBAG_PANEL);
    if (!panel) return;
    YunAwardCells::clear(panel);
    std::vector<std::shared_ptr<item::itembox>> cells;
    // Field 0 holds the whole gift, its items split at "-"; storedData has made sure that the
    // field exists.
    YunAwardCells::fill(panel, rt::split((*data)[0], "-"), 0, kGiftBagPitch, 0, cells);
}

template <class W>
void YunActRushPages<W>::onGiftBagGet(rt::Event&) {
    send(W::RUSH_CALLS.giftBag, "1");
}

template <class W>
void YunActRushPages<W>::clearGiftBag() {
    YunAwardCells::clear(self().getPanel(W::GIFTBAG_PANEL));
    // The activity's next start draws its items again.
    m_bGiftBagInited = false;
}

// The method bodies live in this .cpp, so a window deriving from these pages needs its own line
// here, or its calls fail to link.
template class YunActRushPages<YunWonderfulDailog>;
template class YunActRushPages<YunFestivalDialog>;

}  // namespace ui::active
