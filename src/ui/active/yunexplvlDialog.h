// The experience refining window, from the layout "yunexpdialog": the server's current offer of
// experience for money — its grade (label 15), the experience (label 8), the level the hero would
// reach with it (label 9), the price (label 16, red when the money does not cover it, green when
// it does) and the time the offer still lasts (label 11). Button 7 buys the offer.
//
// "jingyanlianzhi_sys" with "yunexplvlDialog`1,0" asks for the offer, answered
// "1+<grade>+<experience>+<price>+<seconds left>"; the purchase "yunexplvlDialog`2,1" is answered
// "2", after which the window asks again. The count-down is redrawn every 61 frames from the
// seconds and the run-time clock at the answer's arrival.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "component/SingletonDialog.h"
#include "rt/Event.h"
#include "starling/utils/Countdown.h"

namespace ui::active {

class yunexplvlDialog : public component::SingletonDialog<yunexplvlDialog> {
public:
    static constexpr const char* kLayout = "yunexpdialog";
    static constexpr const char* kFunction = "jingyanlianzhi_sys";
    static constexpr const char* kAsk = "yunexplvlDialog`1,0";
    static constexpr const char* kBuy = "yunexplvlDialog`2,1";
    static constexpr int kRefineBtn = 7, kExpLabel = 8, kLevelLabel = 9, kTimeLabel = 11, kGradeLabel = 15,
                         kPriceLabel = 16;
    static constexpr uint32_t kShort = 0xFF0000, kCovered = 0x00FF00;
    // Frames between two count-down redraws, less one.
    static constexpr int kSteps = 60;

    yunexplvlDialog() : SingletonDialog(kLayout, kFromLayout) {}

    void LoadokInit() override;
    void OnScriptMsg(const std::vector<std::string>& args) override;
    void onClose() override;
    void dispose() override;

    void onFrames();
    void _onclickgetexp(rt::Event& e);
    // The level the hero reaches with e more experience, in decimal: the rest of the current
    // level is filled first, then each next level's "exp" of the player table; a level without a
    // row (or with an "exp" below 1) ends the count there.
    static std::string getlvl(double e);
    // "hh:mm:ss" of the seconds left, "00:00:00" once they have run out.
    static std::string timeText(int64_t left);

    int steps = kSteps;
    // The seconds of the last state, counted down on the 64-bit clock.
    int remtime = 0;
    starling::utils::Countdown m_countDown;

private:
    void redrawTime();
    void stopFrames();
};

}  // namespace ui::active
