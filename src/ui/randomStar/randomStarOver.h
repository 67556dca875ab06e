// The ring quest's completion window (layout "randomStarOver"), shown at the ring NPC when the
// ring waits to be handed in: the NPC's name and the finished quest's text (label 27), the counts
// of its first two rewards (labels 7 and 10), the three finish options (buttons 15, 16, 21) and
// close (24). The server's answer "1+2" (the ring finished) runs the main quest's hand-over check
// at once and, half a second later, the closing steps: the ring window shown again while rings are
// left, the ring count asked for, and this window slid out.
//
// It slides in from the left, is anchored at the ring NPC's cell (the player's when that NPC is
// not on the map), and slides out and closes once the player is six cells away in x or in y.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "component/NpcBoundDialog.h"

namespace component {
class K3Button;
class K3Label;
}  // namespace component
namespace rt {
class Event;
}

namespace ui::randomStar {

class randomStarOver : public component::NpcBoundDialog<randomStarOver> {
public:
    static constexpr int kCloseDelayMs = 500;
    // The main quest whose hand-over walks on at once after a finished ring.
    static constexpr int kHandOverQuest = 759;

    randomStarOver();

    void LoadokInit() override;
    // Fills the texts from the ring quest's record: the reward counts (kept without rewards),
    // the NPC's name and the quest text (kept without a quest). Before the layout is built, once
    // it is.
    void setinfo();
    // arr[0]: "<n>+<result>"; only 1 and 2 (the ring finished) act.
    void OnScriptMsg(const std::vector<std::string>& arr) override;

    // The steps run kCloseDelayMs after a finished ring; they act on the windows that exist then
    // (this one may have gone in the meantime).
    static void closeAfterFinish();
    // The main quest's hand-over: quest kHandOverQuest completed starts the tracker's go-to.
    static void sptask();

protected:
    int anchorNpcId() const override;

private:
    void onTouch1(rt::Event& e);
    void onTouch2(rt::Event& e);
    void onTouch3(rt::Event& e);
    void onTouch4(rt::Event& e);

    std::shared_ptr<component::K3Label> m_lab2, m_lab3;
    std::shared_ptr<component::K3Button> m_btn1, m_btn2, m_btn3;
};

}  // namespace ui::randomStar
