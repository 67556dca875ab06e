// The count-up window of the cross-server battle (layout "kfyzMatching"): while a match is
// sought it floats above its layer, takes no touches and shows the wait as mm:ss (label 3,
// under the caption label 2) counting up from 00:00; once the player took a found match it
// shows the ready caption (label 5) instead. The battle hall's match notices start, stop, close
// and switch it. It refuses to close while counting, except when the game is back at its login
// stage.
#pragma once

#include <string>

#include "component/SingletonDialog.h"
#include "starling/utils/Countdown.h"

namespace component {
class K3Label;
}

namespace ui::sbk {

class KfyzMatching : public component::SingletonDialog<KfyzMatching> {
public:
    // The longest wait counted, in seconds.
    static constexpr int MAX_TIME = 3600;
    static constexpr int kWaitLabel = 2;
    static constexpr int kTimeLabel = 3;
    static constexpr int kReadyLabel = 5;

    KfyzMatching() : SingletonDialog("kfyzMatching", kFromLayout) {}

    void LoadokInit() override;
    // Counts from 00:00 (again when already counting).
    void start();
    void stop();
    // The ready caption in place of the count-up; the count goes on as it was.
    void ready();
    // Takes the frame step off the stage timer service.
    void removeEnterFrame();
    void onEnterFrame();
    // "mm:ss" of a time in seconds, the hours left out.
    static std::string formatTime(double time);
    void Close() override;
    void dispose() override;

    bool m_bIsMatching = false;
    // The runtime clock (ms) at start; 0 while no frame step is registered.
    // The waiting time counts up from the start.
    starling::utils::Countdown m_clock;

private:
    // Label 3, which the frame step writes.
    std::shared_ptr<component::K3Label> m_timeLabel;
};

}  // namespace ui::sbk
