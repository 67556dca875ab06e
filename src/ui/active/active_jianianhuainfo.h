// The carnival map's side panel (layout "ui_yuanbaojianianhuaDialog"): the description, the
// rewards of text "ybjnhinfo" 1 ("<id>#<count>+..." as cells of panel 5, 96 apart) and the
// minutes left on label 14, counted down on every turn of the stage timer service from the
// server's reply 1 ("1+<minutes>", on the route "active_jianianhuainfo`1"). Minutes are shown
// rounded up within the hour, followed by text "system" 26; the count-down stops below 0 and
// leaves its last text. The back button always travels to "1003~43~51~".
#pragma once

#include <string>
#include <vector>

#include "starling/utils/Countdown.h"
#include "ui/active/ActivityMapPanel.h"

namespace ui::active {

class active_jianianhuainfo : public ActivityMapPanel<active_jianianhuainfo> {
public:
    static const ActivityMapLook kLook;
    static constexpr int kMinutesLabel = 14;
    static constexpr int kRewardPanel = 5;
    static constexpr int kCellStep = 96;
    static constexpr const char* kTarget = "1003~43~51~";
    // The server call that asks for the time left, and its reply route.
    static constexpr const char* kTimeCall = "yuanbaojianianhua_time";
    static constexpr const char* kTimeRoute = "active_jianianhuainfo`1";

    active_jianianhuainfo() : ActivityMapPanel(kLook) {}

    void LoadokInit() override;
    void dispose() override;
    void OnScriptMsg(const std::vector<std::string>& args) override;
    void showinfo();
    void shwoCountDown(double minutes);
    void onEnterFrame();
    void removeEvent();
    static std::string formatTime(double seconds);
    std::string travelTarget() const override { return kTarget; }

    starling::utils::Countdown m_countDown;
    double m_residueTime = 0;

private:
    void showRewards();
};

}  // namespace ui::active
