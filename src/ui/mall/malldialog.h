// The shop window, built from the layout "shopdialog": the mall entries of one category (tabs 55,
// 56, 57, 58 show the categories 1, 3, 2, 4) as a grid of cells, three to a row, on the touch
// sheet 88; the player's four currencies (labels 27 gold, 28 money, 29 bound money, 30 bound
// gold), redrawn on every wallet refresh of the main screen; and the buy panel 68, where the
// player chooses 1 to 100 units with the slider (track 80, knob 81), the minus and plus buttons
// (76, 77) or by typing (edit 83, applied when it next gains the focus), sees the total (label 85
// in the group 86 with the currency picture 84) and buys (82).
//
// A purchase sends the item id, the number in the edit as typed, the entry's category and its
// currency (0x043E); no price leaves the client and the client checks no money: the server
// decides and answers with the purchase result and the currency messages.
//
// Cells taken off the grid go to a pool, blank, and the next fill takes them from its front, so
// a change of tab makes cells only when a category has more entries than any shown before.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "component/K3Button.h"
#include "component/K3Edit.h"
#include "component/K3Panel.h"
#include "component/K3ProgressBar.h"
#include "component/SingletonDialog.h"
#include "ui/item/itembox.h"

namespace ui::mall {

class mallitemcell;

class malldialog : public component::SingletonDialog<malldialog> {
public:
    static constexpr int MIN_COUNT = 1;
    static constexpr int MAX_COUNT = 100;
    static constexpr int GAP_RIGHT = 2;

    // Layout ids.
    static constexpr int kGoldLabel = 27;
    static constexpr int kMoneyLabel = 28;
    static constexpr int kBindMoneyLabel = 29;
    static constexpr int kBindGoldLabel = 30;
    static constexpr int kCellTemplate = 39;
    static constexpr int kRechargeBtn = 45;
    static constexpr int kCloseBtn = 51;
    static constexpr int kBuyPanel = 68;
    static constexpr int kBuyCloseBtn = 70;
    static constexpr int kBuyItemPanel = 71;
    static constexpr int kBuyNameLabel = 72;
    static constexpr int kMinusBtn = 76;
    static constexpr int kPlusBtn = 77;
    static constexpr int kTrack = 80;
    static constexpr int kKnob = 81;
    static constexpr int kBuyBtn = 82;
    static constexpr int kCountEdit = 83;
    static constexpr int kBuyCurrency = 84;
    static constexpr int kTotalLabel = 85;
    static constexpr int kTotalGroup = 86;
    static constexpr int kCover = 87;
    static constexpr int kSheet = 88;
    // The grid: three cells to a row.
    static constexpr int kColumns = 3;
    static constexpr int kCellStepX = 318;
    static constexpr int kCellLeft = 19;
    static constexpr int kCellStepY = 163;

    malldialog();

    bool hasCloseBtn() const override { return true; }
    void LoadokInit() override;
    // Removes the wallet listener, disposes the window, then the pooled cells.
    void dispose() override;

    // The catalogue's entries of tabtyep on the grid, in order.
    void showLst();
    // Writes the four currency labels from the main player.
    void RefMoneyShow();
    // Opens the buy panel for one entry at count (1 from a cell).
    void setBuyItem(int id, int count, int btType, int btCostType, uint32_t prices, int nMinCount);
    int _buyCount() const { return buyCount; }
    // Sets the count and redraws the total (count x unit price, in 64 bits).
    void set_buyCount(int n);
    // x clamped to 1..100: the slider's value, the count (truncated) and the edit's text.
    void changeNumber(double x);
    // changeNumber(n), then the knob at the slider's value (within its two end stops).
    void changeNumbertoButton(int n);
    // The picture of a currency (1 to 4) as the background of a panel; another value leaves it.
    static void setCurrencyPicture(component::K3Panel& panel, int btCostType);
    // The recharge button: leaves the shop for the recharge window, unless the map shields it.
    static void onCharge(rt::Event& e);

    // The knob's two end stops (its x at count 1 and at count 100).
    double knobLower() const;
    double knobUpper() const;

    // ---- state ----
    int tabtyep = 1;
    int _buyID = 0;
    int buyCount = 0;
    int _buybtType = 0;
    int _buyCostType = 0;
    // The unit price as the catalogue lists it (unsigned 32-bit).
    uint32_t _prices = 0;
    // Slider drag: 0 idle, 1 dragging, 2 an end stop reached (back to 0 in the same step).
    int state = 0;
    std::shared_ptr<component::K3Panel> m_cItemBuyPanel;
    std::shared_ptr<item::itembox> m_cItem;
    std::shared_ptr<component::K3Button> m_cAllBtn;
    std::shared_ptr<component::K3ProgressBar> m_cAllBR;
    std::shared_ptr<component::K3Edit> m_cEdit;
    std::vector<std::shared_ptr<mallitemcell>> mCellPool;
    // Each cell made from the template is noted on this trail channel (rt/Trail.h).
    static constexpr const char* kCellTrail = "mall.cells";

    void onRefGolds(rt::Event& e);
    void onTabBtn(rt::Event& e);
    void __onClosebuypanel(rt::Event& e);
    void __onbuyItem(rt::Event& e);
    void __onbuynumber(rt::Event& e);
    void __onTextChange(rt::Event& e);
    // The knob's drag. It takes a pointer, so that it never stands in for the component's own
    // touch handling at the window, which a tap listener on the window brings.
    void onTouch(rt::Event* e = nullptr);
    void CloseWin(rt::Event& e);

private:
    std::shared_ptr<mallitemcell> takeCell();
};

}  // namespace ui::mall
