// The entry pages of the themed event windows: a tab whose page holds one button that leads out
// of the window. The button asks the server to take the player into the event's map (or to the
// festival merchant), or opens the treasure or treasure-exchange window.
//
// Selecting such a tab sets its button up: the page's handler becomes the button's action
// listener unless the button has it already, so selecting the tab again adds none. Nothing is
// sent on selection (the frame still asks for the time left).
//
// Handlers (entry calls carry no reply route; the server decides what follows):
// - Enter: the window's entry function with the selected tab's id; the festival and hundred-server
//   windows send and then close, the merged-server window only sends.
// - PartyGo, MerchantGo: the window closes first, then the call goes out with no arguments (a
//   static send, never through the closed window).
// - Treasure, Treasure2: the treasure window's opening check; only when it opened does the event
//   window close and the main screen's cover go up. Refused, the window stays (the check said why).
//
// The page is one object per window instance, kept by the window, over the window's row (its
// entry function and which tab's button has which handler).
#pragma once

#include <string>
#include <vector>

#include "rt/Event.h"
#include "rt/Function.h"
#include "rt/Object.h"

namespace ui::active {

enum class YunEntryKind { Enter, PartyGo, MerchantGo, Treasure, Treasure2 };

struct YunEntryButton {
    std::vector<int> tabs;  // the activity ids whose page holds the button
    int button = 0;
    YunEntryKind kind = YunEntryKind::Enter;
};

// A window's entry buttons.
struct YunEntryRow {
    std::string enterFn;       // the Enter kind's function ("" where the window has none)
    bool enterCloses = false;  // the window closes after the Enter call
    std::string partyFn;       // the PartyGo call
    std::string merchantFn;    // the MerchantGo call
    std::vector<YunEntryButton> buttons;

    static const YunEntryRow& wonderful();
    static const YunEntryRow& festival();
    static const YunEntryRow& hundredSer();
    static const YunEntryRow& mergeSer();
};

template <class W>
class YunEntryPage : public rt::Object {
public:
    YunEntryPage(W& window, const YunEntryRow& row) : m_window(window), m_row(row) {}

    // Sets up the button of the activity's page (nothing for an activity without one).
    void initEntry(const std::string& tabId);

    void onEnterBtn(rt::Event& e);
    void onPartyGo();
    void onMerchantGo(rt::Event& e);
    void onTreasure(rt::Event& e);
    void onTreasure2(rt::Event& e);

    rt::Function handler(YunEntryKind kind);

    W& m_window;
    const YunEntryRow& m_row;

private:
    // The window's opening-check jump shared by the two treasure windows.
    void treasureJump(bool (*checkOpen)());
};

}  // namespace ui::active
