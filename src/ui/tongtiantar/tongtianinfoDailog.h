// The sky tower's side panel (layout "ui_tontiantainfo"), shown in place of the quest tracker while
// a tower run lasts. The main screen hands it each floor state ("+"-separated fields: 2 the seconds
// left, 3 the floor's remaining count, 4 its starting count, 5 the floor, 6 "<label>=<value>", 7 a
// value): it names the floor (label 29), counts the run down (label 12, "mm:ss"), shows the start
// tip (panel 16), the cleared-floor tip (15) and the last-floor tip (14), and the two values
// (labels 28 and 6). The run ends by button 13, by the count-down reaching 0, or 2 s after the
// last floor is cleared: the panel then asks for the reward (one request until the server
// answers), opens the reward window (TongGetDialog) with the server's experience, and leaves the
// tower once the reward is taken. Button 2 and, while folded, panel 18 fold the content away to
// the left and back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "component/SingletonDialog.h"
#include "starling/utils/Countdown.h"

namespace rt {
class Event;
}

namespace ui::tongtiantar {

class tongtianinfoDailog : public component::SingletonDialog<tongtianinfoDailog> {
public:
    // The tips' times and the folding slide (ms).
    static constexpr int kTipMs = 3000;
    static constexpr int kLastFloorAskMs = 2000;
    static constexpr int kFoldMs = 150;

    tongtianinfoDailog();

    void LoadokInit() override;
    // Takes a floor state (the main screen's reply fields, field 0 the reply number).
    void setInfo(const std::vector<std::string>& arr);
    // One step of the count-down (every turn of the stage timer service).
    void onupdata();
    // Ends the run: saves the floor state and asks for the reward, unless a request is pending.
    void onClickcanceltt();
    void setExitInfo();
    // Floors cleared by the saved floor state.
    int getCurNumber() const;
    // Opens the reward window with the reply's experience (field 1).
    void showLevelTip(const std::vector<std::string>& res);
    // Leaves the tower: the leave call, the main screen's map layout again, both windows closed.
    void leave();
    void onmove();
    void OnScriptMsg(const std::vector<std::string>& arr) override;
    void dispose() override;

    // Whether a reward request is sent or scheduled and not yet answered.
    bool rewardAsked() const { return m_bAsking; }
    // The count-down's text as shown ("02:05"; minutes beyond 99 as they come).
    static std::string clockText(int seconds);

    // The content is in; set when a slide ends. The slide itself goes by where the content is.
    bool m_bShow = true;
    bool m_bIsTimeOut = false;
    std::vector<std::string> cur_info;
    std::vector<std::string> m_exitInfo;
    // The seconds of the last floor state, counted down from its arrival; not running before
    // the first.
    double cur_starttime = -1;
    starling::utils::Countdown m_countdown;

private:
    void askReward();
    void onClick(rt::Event& e);
    void onFoldTap(rt::Event& e);
    void hideTipLater(int panel);
    void stopCountDown();

    bool m_bAsking = false;
    uint32_t askTimer_ = 0;
};

}  // namespace ui::tongtiantar
