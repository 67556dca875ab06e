// A creature's speech bubble: the background "select_talknpc" of the creature atlas with a
// word-wrapped white label, 118 x 84, hidden until starttalk. A bubble shows for 5000 ms (a
// stage timer entry closes it); while it shows its creature type id is in
// Kelb_Main::m_TalkmonsterArr. isRunning answers whether the pause since the last start or end
// of a bubble is over.
#pragma once

#include <memory>
#include <string>

#include "component/K3Label.h"
#include "starling/core/StageTimerData.h"
#include "starling/display/Image.h"
#include "starling/display/Sprite.h"

namespace creatures {

class monstertalkpanel : public starling::display::Sprite {
public:
    static constexpr int kShownMs = 5000;

    explicit monstertalkpanel(int interval);

    void starttalk(const std::string& talkstr, int monID);
    // The timer's end of a bubble.
    void onClose(const std::shared_ptr<starling::core::StageTimerData>& data);
    bool isRunning() const;
    // Stops the timer and forgets the type's entry; the panel stays as it is.
    void Clear();

    const std::shared_ptr<component::K3Label> m_cLabel = std::make_shared<component::K3Label>();
    const std::shared_ptr<starling::display::Image> m_Image = std::make_shared<starling::display::Image>();
    int m_nTimeCount = 0;
    int m_nInterval = 0;
    int m_nMonsterID = 0;

private:
    void stopTimer();
};

}  // namespace creatures
