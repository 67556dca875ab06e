// The inner power page of the character panel: the level, the experience bar with its text, the
// inner power value and its percentage, a looping background effect, a one-shot level-up effect
// and the upgrade button. The server's answers arrive through the character panel (onMsg). After a
// press, or after an upgrade request, the next answer is shown with the bar filling by a hundredth
// of its maximum per rendered frame; a full bar sends the upgrade request. An upgrade waits for its
// answer, and the upgrades end when an answer leaves the level as it was or reaches the highest
// level. The frames are those of the page's layout panel (the page itself while it has none).
#pragma once

#include <memory>

#include "component/K3Panel.h"

namespace component {
class K3Animation;
class K3Label;
class K3ProgressBar;
class K3Button;
}  // namespace component

namespace ui::character {

class neigongPanel : public component::K3Panel {
public:
    // The atlas of the two effects, and its package under "assets/<platform>/uishow/".
    static constexpr const char* kMagicAtlas = "neigongmgc";

    explicit neigongPanel(const std::shared_ptr<component::K3Panel>& templte);
    static std::shared_ptr<neigongPanel> make(const std::shared_ptr<component::K3Panel>& templte);

    // An answer of the server: level, current and needed experience, the ratio in ten-thousandths,
    // the inner power value and the highest level.
    void onMsg(int lvnumber, double nowexp, double maxexp, int nowshuxi, int neigongzhi, int maxlvl = 80);
    // Plays the level-up effect once unless it is playing.
    void lvlupanim();
    // The next answer is shown at once (the tab's selection).
    void isUpdataNull() { m_boIsUp = false; }
    void setLevel(int level);
    // Whether the bar is filling (a frame listener is registered).
    bool animating() const;
    void dispose() override;

    std::shared_ptr<component::K3Panel> templte;
    std::shared_ptr<component::K3ProgressBar> m_cExp;
    std::shared_ptr<component::K3Animation> m_Anim;
    std::shared_ptr<component::K3Animation> m_cBgMagic;
    std::shared_ptr<component::K3Label> m_cExpLebl;
    std::shared_ptr<component::K3Label> m_cLevelLabel;
    std::shared_ptr<component::K3Label> m_cNeiGongLabel;
    std::shared_ptr<component::K3Label> m_cSubHitLabel;
    std::shared_ptr<component::K3Button> m_cUpButton;
    // The experience area and the notice shown at the highest level.
    std::shared_ptr<component::K3Panel> m_cExpArea;
    std::shared_ptr<component::K3Panel> m_cTopNotice;
    int m_clv = 0;
    bool m_boIsUp = false;
    bool m_bClickLevelUp = false;
    double nRecordcurrExp = 0;
    double nRecordMaxExp = 0;
    double nRecordNowExp = 0;
    // Whether the effects have their frames.
    bool m_bMagicReady = false;

    void __onClick();

private:
    void init();
    void loadMagicTexs();
    void initMagic();
    void expupdata(double now, double max);
    void startExp(double a, double b);
    void stopExp();
    void __onTime(rt::Event& e);
    void onUpButton(rt::Event&) { __onClick(); }
    void showExpText(double now, double max);
    starling::display::DisplayObject& frameSource();
    bool disposed_ = false;
    // An upgrade was asked for and not answered yet; the level it was asked at.
    bool m_upAsked = false;
    int m_askedLevel = 0;
};

}  // namespace ui::character
