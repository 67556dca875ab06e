// The score board of the cross-server battle map (layout "kfyzFighting", atlas "ui_kfyzfight"):
// the two camps' scores as text (labels 14, 18) and bars (panels 13, 17) under their captions
// (labels 12, 16: "kfsbk" 24 for the player's own camp, 25 for the other), the winning score
// (label 19 from the format "kfsbk" 23), the player's kill count in digit images (panel 7,
// right-aligned at x 114), a banner for each kill achievement (panel 23 with badge 8 and text 9),
// shown one after another, a ten-minute count-down from the layout's arrival (label 21) and the
// victory (animation 5) or defeat (animation 4), each kept stopped and hidden until the result
// and played once. It takes no touches; every number comes from the
// main screen's replies 64 to 67.
//
// A winning score of 0 or below gives empty bars, and every share is clamped to 0..1. At most
// kMaxWaitingAchs achievements wait; later ones are dropped with a log line. The banner's timed
// steps bind this board weakly, so a board made again after leaving the map is not touched by an
// old board's steps.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "component/SingletonDialog.h"
#include "starling/utils/Countdown.h"

namespace component {
class K3Animation;
class K3Label;
class K3Panel;
}  // namespace component

namespace ui::sbk {

class KfyzFighting : public component::SingletonDialog<KfyzFighting> {
public:
    // The score board is of the battle's map.
    static constexpr component::Lifetime kLifetime = component::Lifetime::Map;
    // Width of one digit image of the kill count.
    static constexpr int NUM_WITH = 34;
    // The kill count's right edge in the board.
    static constexpr int kKillRight = 114;
    // The kill count shows at most this many characters (an int's ten digits and a sign).
    static constexpr size_t kMaxKillDigits = 11;
    static constexpr int kCountDownSeconds = 600;
    static constexpr size_t kMaxWaitingAchs = 32;
    // The banner's slide (ms), the badge's pop (ms) and the time it stays after the slide (ms).
    static constexpr int kSlideMs = 250;
    static constexpr int kPopMs = 60;
    static constexpr int kStayMs = 1060;
    static constexpr int kBannerX = 150;

    KfyzFighting() : SingletonDialog("kfyzFighting", kFromLayout) {}

    void LoadokInit() override;
    void startCountDown();
    // Reply 64: "64+<camp>=<score>+<camp>=<score>+<winning score>".
    void setScore(const std::vector<std::string>& res);
    // The bar's filled share from the left: score / winning score, clamped to 0..1.
    void setProBar(const std::shared_ptr<component::K3Panel>& bar, int score);
    // Reply 65: "65+<kill count>".
    void setKill(const std::vector<std::string>& res);
    // Reply 66: "66+<kind>+<text>", queued.
    void addKillAch(const std::vector<std::string>& res);
    // Reply 67: "67+1" victory, anything else defeat.
    void showOver(const std::vector<std::string>& res);
    void showKillAch();
    void onEnterFrame();
    // "hh:mm:ss" of a time in seconds.
    static std::string formatTime(double time);
    void dispose() override;

    int m_scoreMax = 200;
    bool m_bCountDown = false;
    bool m_bIsShowing = false;
    double m_residueTime = 0;
    starling::utils::Countdown m_countDown;
    std::deque<std::vector<std::string>> m_skillAchs;
    std::shared_ptr<component::K3Label> m_cTimeLabel;
    std::shared_ptr<component::K3Animation> m_cSuccessAni;
    std::shared_ptr<component::K3Animation> m_cFailAni;

private:
    void onBannerIn();
    void onBadgeBack();
    void onBannerDone();
    uint32_t m_popTimer = 0;
    uint32_t m_stayTimer = 0;
};

}  // namespace ui::sbk
