// The ring quest window (layout "randomStarTask"), shown at the ring quest's NPC: the NPC's name
// and the quest text (label 8), the star rating as ten star panels (15, 14, 17, 18, 16, 19 … 23
// for stars 1 to 10, the full-stars animation 37), the counts of the first two rewards (labels 12
// and 13) and the rings left (label 30). Its buttons refresh the stars (29, with the pulsing
// highlight 49 behind it), accept the ring (27), walk on to the ring's target (33, the continue
// layout), buy more rings (42, with the no-rings notice 48) and close (43).
//
// It slides in from the left, is anchored at the ring NPC's cell (the player's when that NPC is
// not on the map), and slides out and closes once the player is six cells away in x or in y.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "component/NpcBoundDialog.h"
#include "questMsg/StructDef/stQuestInfo.h"

namespace component {
class K3Animation;
class K3Button;
class K3Label;
class K3Panel;
}  // namespace component
namespace rt {
class Event;
}

namespace ui::randomStar {

class randomStarDialog : public component::NpcBoundDialog<randomStarDialog> {
public:
    static constexpr double ALPHA_OFFSET = 0.03;
    static constexpr int kStars = 10;
    // The star panels, star 1 first.
    static constexpr int kStarPanels[kStars] = {15, 14, 17, 18, 16, 19, 20, 21, 22, 23};
    static constexpr const char* kRefreshSound = "sound_sys_refstart";

    randomStarDialog();

    void LoadokInit() override;
    void dispose() override;

    // Keeps a copy of the quest record (the message that carries it is pooled and cleared) and
    // shows it: the NPC's name before the quest text, the stars and the two reward counts. The
    // buy button hides. None does nothing.
    void setTaskInfo(const std::shared_ptr<questMsg::StructDef::stQuestInfo>& info);
    // Lights the first Num stars (clamped to 0 … 10); ten start the full-stars animation.
    void setStar(int Num);
    // Arranges the window for the rings (rTaskTime) and purchases (rBuyTime) left; with the
    // continue button shown it ends in the continue layout. Before the layout is built, the last
    // call is applied once it is (in its order with showContinue).
    void setResidue(int rTaskTime, int rBuyTime);
    // The layout of a ring under way: the quest area and the continue button (before the layout
    // is built, once it is).
    void showContinue();
    // arr[0]: the reply; its number is read up to the first back-quote. 4 (the stars refreshed)
    // plays the refresh sound when effect sounds are on.
    void OnScriptMsg(const std::vector<std::string>& arr) override;

    // The two reward counts of a reward text: the text after each "co='" up to the next "'"
    // (missing values are empty).
    static std::vector<std::string> rewardCounts(std::string_view jiangli);
    // The travel command of a route text: map, x and y read as whole numbers from the text after
    // "xfxmove`" up to the first "'" ("findpoint`<map>`<x>`<y>"), none unless there are three.
    struct Route {
        int map = 0;
        int x = 0;
        int y = 0;
        std::string command() const;
    };
    static std::optional<Route> routeOf(std::string_view gotoText);

    // Automatic targeting of the ring quest; a map touch clears it.
    static inline bool m_boAutoTarget = false;

    // The quest shown (a copy), or none.
    std::shared_ptr<questMsg::StructDef::stQuestInfo> m_taskInfo;
    // Whether the pulse is registered with the stage timer service.
    bool pulsing() const { return m_bPulsing; }
    double m_nAlpha = 0;
    bool m_isAdd = true;

    // One turn of the pulse (registered with the stage timer service while the window is laid out).
    void onEnterFrame();

protected:
    int anchorNpcId() const override;

private:
    void removeEnterFrame();
    void onStarFresh(rt::Event& e);
    void ongetTask(rt::Event& e);
    void onClosewin(rt::Event& e);
    void oncontinueTask(rt::Event& e);
    void onAddcount(rt::Event& e);

    std::shared_ptr<component::K3Label> m_lab2, m_lab3, m_lab4;
    std::vector<std::shared_ptr<component::K3Panel>> starLst;
    std::shared_ptr<component::K3Button> m_btn1, m_btn2, m_btn3, m_btn4;
    std::shared_ptr<component::K3Animation> m_manstarMc;
    std::string m_sskinstar = "char_star1";
    std::string m_sskinstar2 = "char_star2";
    bool m_bPulsing = false;
    void showTaskInfo();
    void showResidue(int rTaskTime, int rBuyTime);
};

}  // namespace ui::randomStar
