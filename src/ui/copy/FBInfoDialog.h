// The side panel of a solo dungeon run (layout "fbInfo"). The main screen shows it when the map's
// UI row asks for it and hands it the run's state: the seconds left (a count-down on label 14,
// "hh:mm:ss"), the monsters killed (label 8) and the awards a run can give (cells in panel 11).
// When the run is won it offers the normal and the double claim (panel 17, with a pulsing
// highlight, panel 20, and the double claim's cost on label 24); after the server took the claim
// only the leave button is left (panel 26). Leaving during the run asks first. The claim and leave
// calls follow the main screen's current dungeon type. Button 5 and, while slid out, panel 27
// slide the body (panel 1) out to the left and back.
//
// The count-down and the pulse are turns of the stage timer service bound weakly to the panel;
// they end with the state change that stops them, with the panel's dispose and when they run out.
#pragma once

#include <string>
#include <vector>

#include "component/RequestLatch.h"
#include "component/SingletonDialog.h"
#include "starling/utils/Countdown.h"

namespace rt {
class Event;
}

namespace ui::copy {

class FBInfoDialog : public component::SingletonDialog<FBInfoDialog> {
public:
    // The dungeon panel is of the dungeon's map.
    static constexpr component::Lifetime kLifetime = component::Lifetime::Map;
    static constexpr int TYPE_DOING = 0;
    static constexpr int TYPE_AWARD = 1;
    static constexpr int TYPE_OVER = 2;
    static constexpr const char* AWARDS_XML = "xml";
    static constexpr const char* AWARDS_STR = "str";
    static constexpr int ITEM_WITH = 60;
    static constexpr int ITEM_GAP = 10;
    static constexpr double ALPHA_OFFSET = 0.03;
    // The slide of the body (ms).
    static constexpr int kSlideMs = 150;

    FBInfoDialog();

    void LoadokInit() override;
    // The run's state: 0 running, 1 won with rewards to claim, 2 claimed; other values show only
    // panel 25. Stops the timers the state does not use.
    void setType(int type = TYPE_DOING);
    // The monster progress as plain text, and the count-down from time seconds (a time that is no
    // number stops on its first turn).
    void setInfo(double time, const std::string& monstr);
    // The award strip from "-"-separated entries of the kind ("xml" or "str").
    void setAwards(const std::string& str, const std::string& type = AWARDS_XML);
    // The end of the run: lost leaves at once; won shows the claims with the double claim's cost.
    void setOverMsg(bool isWin, int consume = 0);
    // The server's answer to a claim: 1 to 5 show the leave panel.
    void OnScriptMsg(const std::vector<std::string>& arr) override;
    void dispose() override;

    // One turn of the count-down and of the pulse.
    void onCountDownFrame();
    void removeCountDown();
    void onBtnFrame();
    void removeBtnFrame();
    // Sends the claim of the current dungeon type with the multiple ("1" or "2"); nothing while a
    // claim (of either multiple) waits for its answer.
    void sendGet(const std::string& multiple);
    // The leave call of the current dungeon type; the main screen's map layout again; closed.
    void leaveCopy();
    // Slides the body out, or back in.
    void onFBMove();

    // The claim call and its argument text for a dungeon type and multiple, and the leave call
    // (empty: the type has none).
    static std::string claimCall(int copyType);
    static std::string claimArgs(int copyType, const std::string& multiple);
    static std::string leaveCall(int copyType);

    bool countingDown() const;
    bool pulsing() const;

    // The body is in; set when a slide ends. The slide itself goes by where the body is.
    bool m_bShow = true;
    double m_residueTime = 0;
    starling::utils::Countdown m_countDown;
    double m_nAlpha = 0;
    bool m_isAdd = true;
    // The claim sent and not yet answered.
    component::RequestLatch m_claim;

private:
    void onDoingExit(rt::Event& e);
    void onGet(rt::Event& e);
    void onDoubleGet(rt::Event& e);
    void onOverExit(rt::Event& e);
    void onMoveTap(rt::Event& e);
    void onMoveEnd();
    void initBtn(const std::vector<int>& ids);
    void show(int panel, bool on);
};

}  // namespace ui::copy
