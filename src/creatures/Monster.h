// A monster on the map (also summoned creatures and pets the server sends as monsters): its body
// from the package "/monster/mon_<dress>" with mirrored facings and a placeholder, the cast and
// lasting effects drawn over it, the boss ring, the name with the level colour and the owner of
// a summoned creature, the health bar shown for the current target, and its throttled update
// (every 500 ms standing or dying, 100 ms otherwise, each frame while busy).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "creatures/BaseCreature.h"

namespace creatures {

class Monster : public BaseCreature {
public:
    Monster();

    void dispose() override;
    void set_m_szName(const std::string& v) override;
    std::optional<stMotionInfo> getMotionInfo() override {
        return getMotionRow("id_monster_" + std::to_string(m_nDress()));
    }
    void InitHpMpBar() override;
    void setHpMpImage() override;
    void setNameImage() override;
    void nameLocation() override;
    void featureChanged(const std::shared_ptr<StructDefines::stCretFeature>& feature) override;
    void newFeatureChanged(const std::shared_ptr<StructDefines::NewCreatureFeature>& feature) override;
    void update(uint32_t nTime) override;
    void draw() override;
    void setImageLayer() override;
    // The boss ring under a boss: "select_boss_1_1" to "select_boss_8_1", one per 110 ms at most.
    virtual void isBossImg();
    // The cast effect's rotation for a facing, in radians (0 → 270°, 1 → 315°, ... 7 → 225°).
    virtual double magicAutoRota(int nd);

    // The name colour for a level difference (monster − own character).
    static uint32_t levelColor(int difference);

    bool isHideMasterName = false;
    int m_nMonImageCount = 1;
    std::shared_ptr<starling::display::Image> m_isBossImage = std::make_shared<starling::display::Image>();
    // How far the name and the bar move for this body (plateShift), and the bar's place.
    double platesShift() const;
    void placeBar();
    int nhpH = 100;
    // The row the bar stands at: placeBar leaves it alone while it holds, so an update does not
    // walk the bar's pictures to find them where they are (InitHpMpBar, which gives them their
    // pictures, forgets it).
    std::optional<double> barY_;
    // The owner's part of a summoned creature's name, and the part before "【".
    std::string masterName;
    std::string firstName;
    // The boss ring's frame (1 to 8), time of its last frame and scale: the monster's own, apart
    // from the target ring's.
    int bossSelectCount = 1;
    double bossScint = 0.8;
    int bossOldTime = 0;

private:
    // Draws the cast effect frame; answers the facing and mirror flag the lasting effects use.
    void drawCastEffect(int& facing, bool& mirrored);
    void drawLastEffects(int facing, bool mirrored);
    bool hideMasterName() const;
};

}  // namespace creatures
