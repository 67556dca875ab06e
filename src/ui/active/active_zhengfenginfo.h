// The contest map's side panel (layout "ui_zhengfengDialog"): the description, the activity's
// rewards (the timed activity 4's award ids as cells of panel 3), the time left as "mm:ss" on
// label 7 (counted once a second from the main screen's last figure), the style (labels 20 and
// 21 against 23 and 24) and the player count (label 24). Until the first figure arrives the
// count-down runs from 60 s after the clock's start.
#pragma once

#include <string>

#include "starling/utils/Countdown.h"
#include "ui/active/ActivityMapPanel.h"

namespace ui::active {

class active_zhengfenginfo : public ActivityMapPanel<active_zhengfenginfo> {
public:
    static const ActivityMapLook kLook;
    static constexpr int kTimeLabel = 7;
    static constexpr int kRewardPanel = 3;
    static constexpr int kCountLabel = 24;
    static constexpr int kRewardActivity = 4;

    active_zhengfenginfo() : ActivityMapPanel(kLook) { countdown.startAt(timerem, 0); }

    void LoadokInit() override;
    void Update();
    void dispose() override;
    void settimeinfo(int seconds);
    void settime(int seconds);
    // 1: labels 20 and 21 shown, 23 and 24 hidden; anything else the other way round.
    void setStyle(int type);
    void showPlayerCount(const std::string& text);
    void showinfo();
    std::string travelTarget() const override { return outStr; }
    // "mm:ss"; minutes as many digits as they take, a negative time as 0.
    static std::string timeText(int seconds);

    // The seconds of the last figure, counted down on the 64-bit clock.
    int timerem = 60;
    starling::utils::Countdown countdown;
    std::string outStr = activitymap::kDefaultTarget;

private:
    void showRewards();
};

}  // namespace ui::active
