// An award of the reward hall's online page: its background, the claimable or claimed mark, the
// animation that runs while the award can be claimed, and the count-down to the moment it can.
// The count-down runs on the stage timer while the award is not yet due; when it ends (or starts
// at zero) the cell asks the server for fresh data, at most once a second, so an answer that
// leaves the time at zero cannot start a request loop.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "component/K3Panel.h"
#include "rt/Event.h"
#include "rt/Function.h"
#include "starling/utils/Countdown.h"

namespace component {
class K3Animation;
class K3Label;
}  // namespace component
namespace starling::core {
class StageTimerData;
}

namespace ui::active {

class YunRewardHallOnLineCell : public component::K3Panel {
public:
    static constexpr int STATE_CAN = 0;
    static constexpr int STATE_CANT = 1;
    static constexpr int STATE_GOT = 2;
    // The least time between two requests of one cell.
    static constexpr int64_t kAskGapMs = 1000;

    explicit YunRewardHallOnLineCell(const std::shared_ptr<component::K3Component>& tpl);

    void dispose() override;
    void setIndex(int index);
    int index() const { return m_iIndex; }
    int state() const { return m_iState; }
    // The state with the seconds left until the award is due, valid at begin (nowMs64 time). A
    // residue that is no number (no award time known) shows no count-down and asks nothing.
    void setState(int state, double residue, int64_t begin);
    void shwoCountDown(double residue, int64_t begin);
    void onEnterFrame(const std::shared_ptr<starling::core::StageTimerData>& data);
    void removeEvent();
    // hh:mm:ss, each part at least two digits.
    static std::string formatTime(double seconds);
    void onTriggered(rt::Event& e);
    // Whether the count-down runs on the stage timer.
    bool countingDown() const;

    std::shared_ptr<component::K3Panel> m_cStateIcon;
    std::shared_ptr<component::K3Label> m_cTimeLabel;
    std::shared_ptr<component::K3Animation> m_cCanGotAni;
    double m_residueTime = 0;
    starling::utils::Countdown m_countDown;
    int m_iIndex = -1;
    int m_iState = STATE_CANT;

private:
    // Asks for fresh data and the red dots, unless the last ask is less than a second ago.
    bool ask();
    rt::Function tick();

    bool asked_ = false;
    int64_t lastAskMs_ = 0;
    // The whole seconds last shown, so that a frame that shows the same text sets nothing.
    long long shownLeft_ = -1;
};

}  // namespace ui::active
