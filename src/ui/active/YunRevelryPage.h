// The revelry and siege reward pages of the festival and hundred-server windows (the same code
// and layout ids in both; the window gives its functions, answer numbers and button images in a
// YunRevelryRow). The page is one object per window instance, kept by the window.
//
// Revelry: the player's score (label 157) against five tier cells (YunRevelryCell, made once per
// start of the activity in a window from template 160 into panel 158 at REVELRY_X, y -94), a
// progress bar (159) running under them and the treasure jumps (button 153 and link 154: the
// treasure window, link 155: the treasure exchange). Answer "<n>+<score>+<state>...+<score>-
// <item>...[+description]": the tier cells get their rewards once per start, from the entries
// stored under the tab (a first answer without them leaves the cells empty); the states go onto the cells in order (past the cells
// ignored). A tap on a claimable tier's cover sends the claim with its tier number.
//
// The bar fills linearly between the centres of consecutive tiers, from the bar's start to the
// first tier and from the fourth to the bar's end for the last; a score at or above the last
// tier fills it. A span whose two scores are equal puts the bar at the span's start, and the
// value stays within 0 and 100.
//
// Siege: a row of reward items (panel 167, 99 apart, centred), the server's two texts (labels 168
// and 170, rich text) and the claim button 169 (0 claimable, 1 cannot, 2 claimed). Answer
// "<n>+<state>[+<items>+<text>+<text>]": the longer form stores its entries under the tab; a
// two-part answer changes only the button, and the texts and items come from the stored entries
// while label 168 is empty (a window opened anew).
//
// Both answers go through the frame's guard: only the selected activity's page's number.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "rt/Event.h"
#include "rt/Object.h"
#include "ui/active/YunRevelryCell.h"

namespace ui::active {

// A window's functions, answer numbers and siege button images of the two pages.
struct YunRevelryRow {
    std::string revelryFn;
    int revelryAnswer = 0;
    std::string sbkFn;
    int sbkAnswer = 0;
    std::string sbkCan, sbkCant;

    static const YunRevelryRow& festival();
    static const YunRevelryRow& hundredSer();
};

template <class W>
class YunRevelryPage : public rt::Object {
public:
    using Parts = std::vector<std::string>;
    static constexpr std::array<double, 5> REVELRY_X{38, 168, 292, 422, 552};
    static constexpr double REVELRY_CELL_WIDTH = 83;
    static constexpr double REVELRY_CELL_Y = -94;
    static inline const YunRevelryCell::ComTbl REVELRY_TBL{161, 162, 163, 164};
    static constexpr int TREASURE_BTN = 153, TREASURE_LINK = 154, TREASURE2_LINK = 155, SCORE_CAPTION = 156,
                         SCORE_LABEL = 157, CELL_PANEL = 158, PROGRESS = 159, CELL_TEMPLATE = 160;
    static constexpr int SBK_PANEL = 167, SBK_DES = 168, SBK_BTN = 169, SBK_DES2 = 170;
    static constexpr double SBK_ITEM_WIDTH = 83, SBK_ITEM_GAP = 16;
    static constexpr int SBK_STATE_CAN = 0, SBK_STATE_CANT = 1, SBK_STATE_GOT = 2;
    static constexpr unsigned COLOR_CAN = 0xFFFFFF, COLOR_UNENABLE = 0x999999;

    YunRevelryPage(W& window, const YunRevelryRow& row) : m_window(window), m_row(row) {}
    ~YunRevelryPage() override;

    // ---- revelry ----
    void initRevelry();
    void initRevelryCells();
    void showRevelry(const Parts& res);
    void showRevelryCells();
    void setRevelryCellsState(const Parts& res, size_t end);
    void setRevelryProgress(int score);
    // The bar's value for the score (0 to 100).
    double revelryProgress(int score) const;
    int getRevelryBiggerIndex(int score) const;
    int getRevelryCellScroe(int index) const;
    void onRevelryGet(const std::shared_ptr<YunRevelryCell>& cell);
    void clearRevelry();

    // ---- siege ----
    void initSbk();
    void showSbk(const Parts& res);
    void showSbkInfo();
    void onSbkGet(rt::Event& e);
    void clearSbk();

    W& m_window;
    const YunRevelryRow& m_row;
    std::vector<std::shared_ptr<YunRevelryCell>> m_revelryCells;
    bool m_bRevelryHasShow = false;

private:
    const Parts* stored() const;
};

}  // namespace ui::active
