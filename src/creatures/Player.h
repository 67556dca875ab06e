// A player on the map (also the class of role-model monsters and pets, which are drawn with a
// player's model). Its appearance and drawing join with the creature drawing; here are its motion
// row ("id_human"), its guild id and the hook of the map view's head-top option.
#pragma once

#include "creatures/BaseCreature.h"

namespace creatures {

class Player : public BaseCreature {
public:
    Player() = default;
    bool isPlayerClass() const override { return true; }
    std::optional<stMotionInfo> getMotionInfo() override { return getMotionRow("id_human"); }
    // Applies the map view's hidePlayerHeadTop option to the head-top image.
    virtual void setHideHeadTop() {}
    // The inner power and its maximum, then the bars.
    void NeigongChange(int nowng, int maxng);
    // The health bar, and for players the inner-power bar below it: hidden for a summoned
    // creature at full health and inner power unless it is the HUD's target.
    void InitHpMpBar() override;
    void setHpMpImage() override;
    void HealthChange(int nowhp, int maxhp, int nowmp, int maxmp) override {
        BaseCreature::HealthChange(nowhp, maxhp, nowmp, maxmp);
    }

    // The player's guild id, compared by the PK warning.
    int m_nGuildID = 0;
    // Redraws the guild name over the player (the name plate joins with the creature drawing;
    // the redraws are counted).
    virtual void changeGuildName() { ++m_nGuildNameRedraws; }
    int m_nGuildNameRedraws = 0;
    // 2: a hero of the main player; 1: a hero of another player; 0: no hero.
    int m_ishero = 0;
    int m_nNowNG = 0;
    int m_nMaxNG = 0;
    // The inner-power bar's background and fill; the bars' height above the feet.
    std::shared_ptr<starling::display::Image> m_NGBmpBg = std::make_shared<starling::display::Image>();
    std::shared_ptr<starling::display::Image> m_NGBmp = std::make_shared<starling::display::Image>();
    int nhpH = 100;
};

}  // namespace creatures
