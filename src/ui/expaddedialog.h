// The experience ball (layout "expadd"): while the HUD's experience bar is paused
// (control::m_boExpbloodpause) a gain shows here as a glowing ball with the amount in image
// digits in the middle of the screen; after 2000 ms it flies for 500 ms to the tip of the
// experience bar, bursts there in six frames while the bar fills up to its new value (level by
// level for the queued levels), and the window closes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "component/K3Animation.h"
#include "component/K3Panel.h"
#include "component/SingletonDialog.h"
#include "starling/display/Sprite.h"

namespace ui {

class expaddedialog : public component::SingletonDialog<expaddedialog> {
public:
    expaddedialog();
    // True while an effect runs; callers refuse a second start while it is set.
    static inline bool m_boRunning = false;

    void LoadokInit() override;
    // Stops every step of the effect, clears the pause of the HUD's bar and the running flag,
    // then disposes as every dialog does. Once only.
    void dispose() override;
    // Starts (or restarts) the effect for a gain of num (a gain of 0 or less starts the glow
    // without new digits).
    void showfly(int num);
    // Queues the bar state "value,maxvalue" to be shown after the current one (one per level
    // crossed).
    void setUpExp(double value, double maxvalue);
    // Prepares the bar's fill for a gain of value, from the bar's value and maximum as the HUD
    // shows them: the fill adds 100 × int(value / 500) a frame, at least 100.
    void getExpValue(double value);
    // The digits of number, 24 pixels apart, centred in the number panel.
    void setFightImage(int number);

    void flystart();
    void flystop();
    void __onStartTime();
    void __onFlyime();
    void __onMoveTime();
    void __onBoomTime();

    int m_nDesX = 0;
    int m_nDesY = 0;
    int m_nMaxindex = 0;
    int nCount = 1;
    std::string m_strUrl;
    uint32_t timeouthandle = 0;
    uint32_t nboomtimeouthandle = 0;
    int addValue = 0;
    bool m_nIsUpdata = false;
    std::shared_ptr<component::K3Animation> m_cAnimation;
    std::shared_ptr<component::K3Panel> m_cNumberpanel;
    std::shared_ptr<starling::display::Sprite> m_cFightNumber = std::make_shared<starling::display::Sprite>();
    std::string lastexp;
    std::vector<std::string> updataArr;
    double nowexpValue = 0;
    double originalValue = 0;
    double originalMaxValue = 0;

private:
    // The fly position: the ball's top left corner when it has arrived.
    int flyX() const;
    int flyY() const { return m_nDesY - 68; }
    void centre();
    void stopSteps();
    // Shows the bar at a "value,max" text; false when it has not two parts.
    static bool showBarAt(const std::string& state, bool fromZero);
};

}  // namespace ui
