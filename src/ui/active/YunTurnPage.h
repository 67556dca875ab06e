// The prize wheel page of the themed event windows (wonderful days, festival): eight prize cells
// around the wheel, a pointer that spins onto the sector the server drew, a bet button (a second
// press within 5000 ms is ignored, and any press while the wheel spins), a charge button (the
// window's recharge jump), the counts the server sends, the list of recent wins and a description
// panel. The page is one object per window instance, kept by the window, over the window's row of
// layout ids and server names (YunTurnRow).
//
// Answers: the open answer "<n>+<unused>+<count>+<value>+<value>+<flag>+<win>...+<awards>[+<title>
// +<text>]" (awards "<id>=<count>=<binding>-..." one per sector) goes through the frame's guard
// (the selected activity's page's number only); the draw answer "<m>+<count>+<value>+<value>+
// <sector>+<item id>+<count>" spins the wheel. At the stop the prize shows as a screen message and
// the own win line is added. A win line "<name>=<item id>=<count>" whose item has no table row is
// not added, and such a prize shows no message. Names and server values are escaped before they
// enter the lines' rich text.
//
// The open-server window's kind (the window says so with kTurnChosenDraws) lets the player type the
// number of draws (digits, read without wrap; below 1 or above the money refused with a screen
// message, otherwise confirmed before the call carries it), shows the draws left (none: the bet
// button grey), has no prize cells and no bet delay, and shows the prize text as the server sent it:
// open answer "<n>+<seconds>+<draws left>+<flag>+<value>+<win>...", draw answer "<m>+<draws left>+
// <value>+<sector>+<prize>+<count>".
//
// When the wheel's activity stops (or the window goes) the page clears its prize cells and the
// wheel's timer, announces a pending prize at once (once) and adds no line; opening the page again
// makes new cells and a new wheel.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "rt/Event.h"
#include "rt/Object.h"

namespace component {
class K3ListBox;
}
namespace ui::item {
class itembox;
}

namespace ui::active {

class Turntable;

// A window's ids and server names of its wheel page.
struct YunTurnRow {
    std::string fn;           // the open and draw function
    int openAnswer = 0;       // "<window>`<open>,0"
    int betAnswer = 0;        // "<window>`<bet>,1"
    int pointer = 0;          // the rotating panel
    int list = 0, rowTemplate = 0, rowLabel = 0;
    double rowHeight = 30;
    int betBtn = 0, chargeBtn = 0;
    int fixedLabel = 0;       // "active" 6
    int untouchable = 0;      // a panel made untouchable
    int desBtn = 0, desPanel = 0, desLabel = 0;
    int flagPanel0 = 0, flagPanel1 = 0;
    int countLabel = 0, formatLabel = 0;
    int input = 0;            // the number of draws (chosen-draws kind)
    // Texts of the fixed label and the description, and the bet button's delay.
    std::string fixedSection = "active";
    int fixedText = 6;
    std::string desSection = "active";
    int desText = 11;
    int betDelay = 5000;
    std::vector<int> itemPanels;  // the prize cells' panels, in sector order
    std::vector<int> glowLabels;
    double pivotX = 17, pivotY = 68;

    static const YunTurnRow& wonderful();
    static const YunTurnRow& festival();
    static const YunTurnRow& openSer();
};

template <class W>
class YunTurnPage : public rt::Object {
public:
    using Parts = std::vector<std::string>;
    static constexpr int TURNTABLE_SCORES = 8;
    static constexpr int ITEM_WIDTH = 60, ITEM_HEIGHT = 60;
    static constexpr double kItemScale = 60.0 / 83;
    // The window's wheel lets the player choose the number of draws.
    static constexpr bool kChosen = requires { W::kTurnChosenDraws; };

    YunTurnPage(W& window, const YunTurnRow& row);
    ~YunTurnPage() override;

    void initTurntable();
    void initTurnItems();
    void clearTurnItems();
    void showTurntable(const Parts& res);
    void showTurnItems(const Parts& res);
    void showTurnRecord(const Parts& res);
    void setTurnRes(const Parts& res);
    void turntableStop();
    void addTurnRecord(const std::string& str);
    void showTurnTip();
    void onBet(rt::Event& e);
    // Chosen-draws kind: the draws left and the bet button's look; the draw call for n draws.
    void setTurnTimes(int time);
    void sendBet(const std::string& n);
    void onCharge(rt::Event& e);
    void onShowTurnDes(rt::Event& e);
    void onHideTurnDes(rt::Event& e);
    void clearTurntable();

    // The win list's text for a line; empty when its item has no table row.
    std::string recordText(const std::string& str) const;
    std::shared_ptr<component::K3ListBox> list() const;

    W& m_window;
    const YunTurnRow& m_row;
    std::shared_ptr<Turntable> m_cTurntable;
    Parts m_curBetData;
    std::vector<std::shared_ptr<item::itembox>> m_turnItems;
    std::string m_sTurnFormat;
    bool m_bTurnTInited = false;
};

}  // namespace ui::active
