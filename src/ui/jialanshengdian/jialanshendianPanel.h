// The sanctuary's panel (layout "jialanshendianPanel"), shown while the player is inside: the
// information text ("jlsd_str", 0) on label 5, a count-down "mm:ss" on label 11 that the main
// screen's reply 55 sets (settime, seconds), the leave button 9 ("JiaLanshengdian_Leave()") and
// the fold button 4, which slides the information block 1 away to the left and back (while
// folded, the strip 7 unfolds it too). Until the first settime it counts 60 s from the start of
// the runtime clock. Its one-second tick is bound to the panel and ends with dispose.
#pragma once

#include <memory>
#include <string>

#include "component/SingletonDialog.h"
#include "rt/Event.h"
#include "starling/utils/Countdown.h"

namespace starling::core {
class StageTimerData;
}

namespace ui::jialanshengdian {

class jialanshendianPanel : public component::SingletonDialog<jialanshendianPanel> {
public:
    // The count-down panel is of the sanctuary's map.
    static constexpr component::Lifetime kLifetime = component::Lifetime::Map;
    static constexpr int kTickMs = 1000;

    jialanshendianPanel() : SingletonDialog("jialanshendianPanel", kFromLayout) { countdown.startAt(timerem, 0); }

    void LoadokInit() override;
    void dispose() override;
    // Seconds left from now.
    void settime(int seconds);
    void Update(const std::shared_ptr<starling::core::StageTimerData>& timer);
    // Label 11: the seconds as "mm:ss" (negative ones as 00:00; minutes not capped).
    void settimeinfo(int tem);
    void onMove(rt::Event& e);
    void onOut(rt::Event& e);
    static std::string clockText(int seconds);

    // The seconds of the last figure, counted down on the 64-bit clock (from its start until the
    // first figure).
    int timerem = 60;
    starling::utils::Countdown countdown;
};

}  // namespace ui::jialanshengdian
