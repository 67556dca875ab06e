/*
 * Shows a two-column shop from a reply in which field 2 is the remaining time, fields from 3 up to
 * awardBegin are cell states, and the rest, if present, are goods, prices and a description.
 * showShop parses that rest into s_shopData and builds the cells from it; a reply without it
 * updates states and time. clearShop drops cells and countdown but leaves s_shopData, from which a
 * later showShop can build the cells again.
 */
#include "ui/active/YunActShopPage.h"

#include <algorithm>
#include <cmath>

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3TouchSheet.h"
#include "rt/Clock.h"
#include "rt/Convert.h"
#include "rt/Log.h"
#include "rt/Text.h"
#include "starling/core/StageTimerData.h"
#include "starling/events/Event.h"
#include "starling/utils/ReplyFields.h"
#include "starling/utils/TimeText.h"
#include "ui/active/YunFestivalDialog.h"
#include "ui/active/YunHundredSerDialog.h"
#include "ui/active/YunWonderfulDailog.h"
#include "ui/lua/LuaScript.h"

namespace ui::active {

namespace {

// Reading past the end gives an empty text, so a short or malformed field yields empty parts
// instead of an invalid read.
std::string at(const std::vector<std::string>& f, size_t i) { return i < f.size() ? f[i] : std::string(); }

// The parts of a field's text after its first "-", split at "=".
std::vector<std::string> afterDash(const std::string& s) { return rt::split(at(rt::split(s, "-"), 1), "="); }

void send(const std::string& fn, const std::string& args) { lua::LuaScript::sendLuaPack(fn, args, 1, false, false); }

int toInt(const std::string& s) { return starling::utils::ReplyFields::read32(s); }

}  // namespace

template <class W, class Base>
void YunActShopPage<W, Base>::sendDots() {
    // Called after a refresh or a buy, not after opening, and silent unless the window's SHOP
    // table asks for it.
    if (W::SHOP.dotsAfter) send(W::table().redFn, W::route() + "99");
}

template <class W, class Base>
void YunActShopPage<W, Base>::initShop() {
    W& w = self();
    const auto refresh = w.getButton(W::SHOP.refreshBtn);
    const rt::Function onRefresh = rt::fn(&w, &YunActShopPage::onShopRefresh);
    // The listener doubles as the mark that this window is already set up, so sheet, labels and
    // listener are handled once. With no refresh button the whole block is skipped.
    if (refresh && !refresh->hasEventListener(starling::events::Event::TRIGGERED, onRefresh)) {
        refresh->addActionListener(onRefresh);
        if (const auto sheet = w.getTouchSheet(W::SHOP.sheet)) sheet->setCross(false);
        if (const auto l = w.getLabel(W::SHOP.countLabel)) {
            l->setHVAlign("left");
            l->setAutoSize("horizontal");
        }
        w.initNativeLabels(W::SHOP.glowLabels);
    }
    send(W::SHOP.openFn, openRoute() + "0");
}

template <class W, class Base>
void YunActShopPage<W, Base>::onShopRefresh(rt::Event&) {
    send(W::SHOP.refreshFn, openRoute() + "0");
    sendDots();
}

template <class W, class Base>
void YunActShopPage<W, Base>::showShop(const std::vector<std::string>& res) {
    const size_t awardBegin = W::getAwardBegin(res);
    if (awardBegin < res.size()) {
        setShopData(res, awardBegin);
        initShopCells();
        showShopDes();
    }
    // True for a window with no cells yet, even when the reply brought no goods: the cells then
    // come from what s_shopData still holds.
    if (m_shopCells.empty()) {
        initShopCells();
        showShopDes();
    }
    showShopCellsState(res, awardBegin);
    showShopCountDown(&res);
}

template <class W, class Base>
void YunActShopPage<W, Base>::setShopData(const std::vector<std::string>& res, size_t awardBegin) {
    s_shopData.clear();
    s_shopData.held = true;
    // Capping awardBegin keeps the unsigned subtraction from wrapping when it lies past the end; a
    // result of 0 leaves the shop held but without goods.
    const size_t m = res.size() - std::min(awardBegin, res.size());
    if (m == 0) return;
    const size_t d = m - 1;
    // The last field is the description and the others split evenly, goods then prices. With m =
    // 7, d is 6 and h is 3: goods 0 to 2, prices 3 to 5, description 6. With m = 6, h is 2 and
    // field 4 goes unused.
    const size_t h = d / 2;
    if (h > W::kMaxRows) {
        rt::trace("[" + W::shortName() + "] shop goods past " + std::to_string(W::kMaxRows) + " dropped:",
                  int(h - W::kMaxRows));
    }
    // Prices are still looked up from h, not from kept, so a capped list pairs each good with its
    // own price.
    const size_t kept = std::min(h, size_t(W::kMaxRows));
    for (size_t i = 0; i < kept; ++i) {
        const std::string& f = res[awardBegin + i];
        // A field "5-1001=2=1" gives key "5", id 1001, count 2 and binding 1.
        ShopGood g;
        g.key = at(rt::split(f, "-"), 0);
        const auto rest = afterDash(f);
        g.id = toInt(at(rest, 0));
        g.count = toInt(at(rest, 1));
        g.binding = toInt(at(rest, 2));
        s_shopData.goods.push_back(std::move(g));
    }
    // The prices in the goods' order (a count of fields that leaves a price without its good
    // drops that price).
    for (size_t j = 0; j < kept; ++j) s_shopData.goods[j].consume = at(afterDash(res[awardBegin + h + j]), 1);
    s_shopData.des = res[awardBegin + d];
}

template <class W, class Base>
void YunActShopPage<W, Base>::initShopCells() {
    // Returning before the clear leaves present cells alone when there is nothing to build from.
    if (s_shopData.empty()) return;
    clearShopCells();
    W& w = self();
    const auto tpl = w.getPanel(W::SHOP.cellTemplate);
    const auto sheet = w.getTouchSheet(W::SHOP.sheet);
    const rt::Function buy = rt::fn(&w, &YunActShopPage::onShopBuy);
    for (size_t i = 0; i < s_shopData.goods.size(); ++i) {
        auto cell = std::make_shared<YunMysteryShopCell>(tpl);
        cell->setVisible(true);
        cell->setComTbl(W::SHOP.tbl);
        cell->setInfo(s_shopData.goods[i], buy);
        // Two cells to a row: index 3 lands in the second column of the second row.
        cell->setX(double(i % 2) * SHOP_CELL_WIDTH);
        cell->setY(double(i / 2) * SHOP_CELL_HEIGHT);
        if (sheet) sheet->addChild(cell);
        m_shopCells.push_back(std::move(cell));
    }
}

template <class W, class Base>
void YunActShopPage<W, Base>::clearShopCells() {
    const auto sheet = self().getTouchSheet(W::SHOP.sheet);
    if (sheet) sheet->Clear(true);
    // Cells that never reached the sheet go as well.
    for (const auto& c : m_shopCells) c->dispose();
    m_shopCells.clear();
}

template <class W, class Base>
void YunActShopPage<W, Base>::onShopBuy(const std::shared_ptr<YunMysteryShopCell>& cell) {
    if (!cell) return;
    // A buy is the opening call with the good's key in place of "0".
    send(W::SHOP.openFn, openRoute() + std::to_string(cell->getKey()));
    sendDots();
}

template <class W, class Base>
void YunActShopPage<W, Base>::showShopDes() {
    if (s_shopData.empty()) return;
    if (const auto l = self().getLabel(W::SHOP.desLabel)) l->setHtmlText(s_shopData.des);
}

template <class W, class Base>
void YunActShopPage<W, Base>::showShopCellsState(const std::vector<std::string>& res, size_t awardBegin) {
    if (m_shopCells.empty()) return;
    const size_t end = std::min(awardBegin, res.size());
    // Field 3 belongs to cell 0. Starting at 3 keeps i - 3 from wrapping, and an end of 3 or less
    // sets nothing.
    for (size_t i = 3; i < end && i - 3 < m_shopCells.size(); ++i) {
        const auto kv = rt::split(res[i], "=");
        m_shopCells[i - 3]->setState(toInt(at(kv, 1)));
    }
}

template <class W, class Base>
void YunActShopPage<W, Base>::showShopCountDown(const std::vector<std::string>* res) {
    // The running countdown is stopped first, so a call with no reply just ends it.
    removeShopCountDown();
    if (!res) return;
    // A missing or garbled value stops at the first turn, as 0 does.
    m_shopResidueTime = res->size() > 2 ? rt::stringToNumber((*res)[2]) : 0;
    if (std::isnan(m_shopResidueTime)) m_shopResidueTime = 0;
    m_shopCountDown.start(starling::utils::TimeText::wholeSeconds(m_shopResidueTime));
    m_shopCountDown.tickEachFrame(rt::fn(&self(), &YunActShopPage::onShopEnterFrame));
}

template <class W, class Base>
void YunActShopPage<W, Base>::onShopEnterFrame(const std::shared_ptr<starling::core::StageTimerData>&) {
    W& w = self();
    if (w.isDisposed()) return;
    const int64_t left = m_shopCountDown.left();
    if (left <= 0) {
        removeShopCountDown();
        return;
    }
    const auto label = w.getLabel(W::SHOP.countLabel);
    if (!label) return;
    label->setText(w.formatTime(static_cast<double>(left)));
    // The label behind the time is moved along with it, since the width of the time text changes
    // as it counts down.
    if (const auto after = w.getLabel(W::SHOP.afterLabel))
        after->setX(label->x() + label->gettextBounds().width + kAfterGap);
}

template <class W, class Base>
void YunActShopPage<W, Base>::removeShopCountDown() {
    m_shopResidueTime = 0;
    m_shopCountDown.stop();
}

template <class W, class Base>
bool YunActShopPage<W, Base>::shopCountingDown() const {
    return m_shopCountDown.ticking();
}

template <class W, class Base>
void YunActShopPage<W, Base>::clearShop() {
    clearShopCells();
    removeShopCountDown();
}

// Two windows carry the shop on top of the rush pages, the third directly on the frame; a further
// window needs its own line here to link.
template class YunActShopPage<YunWonderfulDailog, YunActRushPages<YunWonderfulDailog>>;
template class YunActShopPage<YunFestivalDialog, YunActRushPages<YunFestivalDialog>>;
template class YunActShopPage<YunHundredSerDialog, YunActFrame<YunHundredSerDialog>>;

}  // namespace ui::active
