// The treasure lottery, built from the layout "treasuredialog". The player spends currency on
// draws of 1, 5 or 10 prizes (buttons 24, 25, 26); the prizes wait in a treasure storage the
// server keeps, from which the player takes chosen items or all of them into the bag. Two tab
// pages (tab 111): the draw page with the prize showcase (panels 21 and 22), the three draw
// options, the whole server's wins (list 93) and the newest entries of the player's storage
// (list 88); and the storage page, a grid of the stored items (touch sheet 80) with the two
// take-out buttons (77, 78). The player's money (label 40) and treasure points (label 41) stand
// above both.
//
// Every request is a server script call with this window's reply route ("treasuredialog`n");
// the server decides prizes, costs, points and what may be taken out, and answers with the
// commands of OnScriptMsg. What outlives the window lives in treasureData.
//
// Draw taps within 2200 ms of the last accepted one are dropped; the whole-server list is drawn
// again at most once per 5000 ms (a redraw asked sooner is dropped). The storage grid takes its
// item cells and empty-cell panels from two pools.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "component/SingletonDialog.h"

namespace component {
class K3Label;
class K3Panel;
}  // namespace component

namespace ui::item {
class itembox;
}

namespace ui::treasure {

class treasuredialog : public component::SingletonDialog<treasuredialog> {
public:
    // Layout ids.
    static constexpr int kShowcase1 = 21;
    static constexpr int kShowcase2 = 22;
    static constexpr int kDraw1Btn = 24;
    static constexpr int kDraw5Btn = 25;
    static constexpr int kDraw10Btn = 26;
    static constexpr int kRechargeBtn = 37;
    static constexpr int kMoneyLabel = 40;
    static constexpr int kPointsLabel = 41;
    static constexpr int kTakeSelectedBtn = 77;
    static constexpr int kTakeAllBtn = 78;
    static constexpr int kDrawAnimation = 79;
    static constexpr int kGrid = 80;
    static constexpr int kOwnList = 88;
    static constexpr int kOwnRow = 89;
    static constexpr int kServerList = 93;
    static constexpr int kServerRow = 94;
    static constexpr int kTabPage0 = 101;
    static constexpr int kTabPage1 = 102;
    static constexpr int kExchangeBtn = 107;
    static constexpr int kTab = 111;
    static constexpr int kCover = 112;
    static constexpr int kCloseBtn = 113;
    static constexpr int kNoConfirmBox = 121;
    // The storage grid: eleven cells to a row, 93 px apart; never more than 280 cells.
    static constexpr int kGridColumns = 11;
    static constexpr int kGridStep = 93;
    static constexpr int kGridMinCells = 66;
    static constexpr int kGridMaxCells = 280;
    static constexpr int kCellSide = 91;
    // The own list shows the newest entries up to this many (not included).
    static constexpr int kOwnRows = 20;

    treasuredialog();

    // Opens the window when the function key "4" is open to the player (the main screen tells
    // the player otherwise, with text 257 of section "system"): runs "opendialog`ui_treasure"
    // through the server script bridge and answers true; else answers false.
    static bool checkOpen();

    bool hasCloseBtn() const override { return true; }
    void LoadokInit() override;
    // Removes the wallet listener, disposes the window, then the pooled cells.
    void dispose() override;
    // A command of the server on this window's route: "<n>+<field>+<field>…" in args[0].
    void OnScriptMsg(const std::vector<std::string>& args) override;

    // The whole server's wins, the own list and the storage grid, drawn again.
    void showtreasureInfo();
    void freshmytinfo();
    void showmytreasure();
    // Label 40 from the main player's money.
    void RefMoneyShow();

    // ---- state ----
    // The six labels of the draw options, in the order 27, 30, 28, 31, 29, 35.
    std::vector<std::shared_ptr<component::K3Label>> txtlst;
    // While set a draw button draws at once; it follows checkbox 121.
    bool m_check = true;
    // Storage positions (1-based) of the selected cells.
    std::vector<int> cur_selectlst;
    int cd_time = 2200;
    // Runtime clock of the last accepted draw tap, of the last redraws; 0 for none yet.
    double rem_getTime = 0;
    double rem_mytime = 0;
    // The grid's cells taken off it, reused from the front.
    std::deque<std::shared_ptr<item::itembox>> itempool;
    std::deque<std::shared_ptr<component::K3Panel>> itempanelpool;
    int freshstep = 5000;
    int myfreshstep = 1;
    double rem_time = 0;
    // Each item cell and empty panel the grid makes is noted on this trail channel (rt/Trail.h).
    static constexpr const char* kGridTrail = "treasure.grid";
    static constexpr const char* kCellMade = "cell";
    static constexpr const char* kPanelMade = "panel";

    // The grid's cell count for n stored items.
    static int gridCells(int n);

    void onDraw(rt::Event& e);
    void onTakeSelected(rt::Event& e);
    void onTakeAll(rt::Event& e);
    void onCellTap(rt::Event& e);
    void onRefGolds(rt::Event& e);
    void onTabComponentCreated(rt::Event& e);
    void onTabSelected(rt::Event& e);
    void onNoConfirm(rt::Event& e);
    void CloseWin(rt::Event& e);
    static void onCharge(rt::Event& e);
    static void onExchange(rt::Event& e);

private:
    void buildShowcase();
    void showPoints();
    int selectedPage() const;
    std::shared_ptr<item::itembox> takeCell();
    std::shared_ptr<component::K3Panel> takePanel();
    void poolGrid();
    // Frame rate back to its maximum unless the player keeps the low rate.
    static void restoreFps();
};

}  // namespace ui::treasure
