// The rush purchase, exchange and gift bag pages of the themed event windows, drawn from the
// award fields the frame keeps in s_actDatas under the selected activity with the states of each
// answer:
// - rush purchase: one row per offered good "<price>-<id>=<count>=<binding>" (112 apart), its
//   buy button usable for state 0; a buy sends the row number;
// - exchange: one row per recipe (112 apart), its button usable for state 1; an exchange sends
//   the row number;
// - gift bag: one gift whose items are drawn once per start of its activity in a window, a claim
//   button for state 0 and a label for 1 (cannot) and for 2 (claimed); the claim sends "1".
// The stored fields of both lists end with two that are no rows (the description pair when the
// activity has one). An answer with rows builds all rows anew and takes the list back to its
// start; a states-only answer changes the buttons, or builds the stored rows when the window has
// none yet (reopened). Rows are at most the frame's kMaxRows; an answer reaches a page only
// through the frame's guard (setActData).
//
// A window W carries the pages by deriving from YunActRushPages<W> (itself the gift and rank
// lists and the frame) and gives:
// RUSH_SHEET, RUSH_TEMPLATE, RUSHPURCHASE_TBL, EXCHANGE_SHEET, EXCHANGE_TEMPLATE, EXCHANGE_TBL,
// GIFTBAG_PANEL, GIFTBAG_BTN, GIFTBAG_GOT_LABEL, GIFTBAG_CANT_LABEL and RUSH_CALLS (the pages'
// server functions and argument heads).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "rt/Event.h"
#include "ui/active/YunActGiftPages.h"

namespace ui::active {

class YunRushPurchaseCell;
class YunCollectionWordCell;

// A page's server function and the head of its arguments, "<route>`<answer>,".
struct YunActPageCall {
    std::string fn;
    std::string head;
};
struct YunActRushCalls {
    YunActPageCall rush;
    YunActPageCall exchange;
    YunActPageCall giftBag;
};

template <class W>
class YunActRushPages : public YunActGiftPages<W> {
public:
    using Parts = typename YunActGiftPages<W>::Parts;
    using YunActGiftPages<W>::YunActGiftPages;
    static constexpr double kPageRowHeight = 112;
    static constexpr double kGiftBagPitch = 101;

    // ---- rush purchase ----
    void initRushPurchase();
    void showRushPurchase(const Parts& parts);
    void initRushPurchaseCells();
    void showRushPurchaseState(const Parts& parts, size_t end);
    void onRushPurchaseBuy(const std::shared_ptr<YunRushPurchaseCell>& cell);
    void clearRushPurchase();

    // ---- exchange ----
    void initExchange();
    void showExchange(const Parts& parts);
    void initExchangeCells();
    void showExchangeState(const Parts& parts, size_t end);
    void onExchangeGet(const std::shared_ptr<YunCollectionWordCell>& cell);
    void clearExchange();

    // ---- gift bag ----
    void initGiftBag();
    void showGiftBag(const Parts& parts);
    void showGiftBagAward();
    void onGiftBagGet(rt::Event& e);
    void clearGiftBag();

    std::vector<std::shared_ptr<YunRushPurchaseCell>> m_rushPurchaseCells;
    std::vector<std::shared_ptr<YunCollectionWordCell>> m_exchangeCells;
    bool m_bGiftBagInited = false;

private:
    W& self() { return static_cast<W&>(*this); }
    // The selected activity's stored fields; none when nothing is stored or nothing selected.
    const Parts* storedData();
    // A list's answer: through the frame's guard, the rows built when it carries them or the list
    // has none (`none`), then the states.
    void showList(const Parts& parts, bool none, void (YunActRushPages::*init)(),
                  void (YunActRushPages::*states)(const Parts&, size_t));
    // How many of the stored fields are rows: all but the last two, at most the frame's cap.
    size_t rowCount(const Parts& data) const;
};

}  // namespace ui::active
