// The mystery shop, a page kind of the themed event windows: a two-column grid of the goods the
// server picked (item, name, price, buy button), the seconds left until the next choice, a
// description in the server's rich text and a refresh button that asks for a new choice. The
// server decides everything: a refresh or a buy sends its call on the page's answer number, and
// only the answer changes the page.
//
// An answer "<N>+<unread>+<seconds>+<key>=<state>...+<key>-<id>=<count>=<binding>...+
// <key>-<x>=<price>...+<description>" carries the cells' states up to its first goods field and,
// from there, the goods, as many prices and the description. One without goods keeps the goods
// remembered in s_shopData (one list per window class, kept across window instances, emptied
// with the other event caches at server or role selection); state fields past the cells are
// ignored, cells without one keep their look.
//
// The count-down is a stage timer function bound weakly to the window; it stops at 0 (the label
// keeps its last text), with the next answer, and in clearShop (dispose, or the activity leaving
// the list, whichever tab is shown).
//
// The window W derives from YunActShopPage<W, Base>, Base being its frame or the pages it
// carries already (one line of bases, so the table's member pointers stay on one object), and
// gives SHOP, its row of the page's ids, functions and images; the page's members go in its
// table (opener, answer, clear).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "starling/utils/Countdown.h"
#include "ui/active/YunMysteryShopCell.h"

namespace rt {
class Event;
}
namespace starling::core {
class StageTimerData;
}

namespace ui::active {

// What a window's shop is made of.
struct ShopRow {
    int answer = 0;          // the page's answer number
    const char* openFn = "";  // opening and buying
    const char* refreshFn = "";
    bool dotsAfter = false;  // the window's red-dot query follows a refresh and a buy
    int refreshBtn = 0, sheet = 0, countLabel = 0, afterLabel = 0, desLabel = 0, cellTemplate = 0;
    std::vector<int> glowLabels;
    YunMysteryShopCell::ComTbl tbl;
};

// The goods of the latest answer that carried goods, and its description.
struct ShopData {
    std::vector<ShopGood> goods;
    std::string des;
    bool held = false;

    bool empty() const { return !held; }
    void clear() { *this = ShopData{}; }
};

template <class W, class Base>
class YunActShopPage : public Base {
public:
    using Base::Base;
    static constexpr double SHOP_CELL_WIDTH = 320;
    static constexpr double SHOP_CELL_HEIGHT = 182;
    // The label after the count-down sits this far after its text.
    static constexpr double kAfterGap = 6;

    static inline ShopData s_shopData;

    void initShop();
    void onShopRefresh(rt::Event& e);
    void showShop(const std::vector<std::string>& res);
    void setShopData(const std::vector<std::string>& res, size_t awardBegin);
    void initShopCells();
    void clearShopCells();
    void onShopBuy(const std::shared_ptr<YunMysteryShopCell>& cell);
    void showShopDes();
    void showShopCellsState(const std::vector<std::string>& res, size_t awardBegin);
    // Restarts the count-down from the answer's seconds; without an answer it only stops.
    void showShopCountDown(const std::vector<std::string>* res);
    void onShopEnterFrame(const std::shared_ptr<starling::core::StageTimerData>& data);
    void removeShopCountDown();
    bool shopCountingDown() const;
    void clearShop();

    std::vector<std::shared_ptr<YunMysteryShopCell>> m_shopCells;
    double m_shopResidueTime = 0;
    starling::utils::Countdown m_shopCountDown;

private:
    W& self() { return static_cast<W&>(*this); }
    const W& self() const { return static_cast<const W&>(*this); }
    std::string openRoute() const { return W::route() + std::to_string(W::SHOP.answer) + ","; }
    void sendDots();
};

}  // namespace ui::active
