// The spell-effect manager: the table of spell effects, built once from the loaded XML asset
// "magicinfo", and the spell-effect layer of the map view (a sprite with its ground and layered
// sprites, which the map view stacks). Only the layers, the per-frame update and drawing and
// Clear are here so far; playing the effects joins with the creatures.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "magicsystem/stMagicInfo.h"

#include "rt/Value.h"
#include "starling/display/Sprite.h"

namespace magicsystem {

class MagicManager : public starling::display::Sprite {
public:
    MagicManager();

    // The layer, made on first use.
    static const std::shared_ptr<MagicManager>& getme();

    // Builds the table from the asset "magicinfo" (as XmltoObject gives it), once: later calls
    // do nothing. Without the asset the table stays empty and is built on a later call.
    static void InitMagicInfo();
    static inline bool m_boReady = false;
    // The table: the document as plain objects, undefined until built.
    static const rt::Value& m_MagicInfo();

    // Effects drawn on the ground, and those between the dead and the living creatures.
    const std::shared_ptr<starling::display::Sprite> g_GroundMagicSprite =
        std::make_shared<starling::display::Sprite>();
    const std::shared_ptr<starling::display::Sprite> g_LayerMagicSprite =
        std::make_shared<starling::display::Sprite>();

    // The per-frame update and drawing of the effects (none are played yet).
    void UpdateMagic(int time) { (void)time; }
    void drawMagic() {}
    // Starts an effect from a caster to a target (ids as text), aimed at a cell, starting at a
    // map pixel point; CreateLockMagic one locked on its target. The effect, kept until Clear
    // (at most kKept, the oldest dropped first).
    static constexpr size_t kKept = 256;
    std::shared_ptr<stMagicInfo> CreateMagic(int nMagicId, const std::string& src, const std::string& target,
                                             int nX, int nY, int startX, int startY, int dir);
    std::shared_ptr<stMagicInfo> CreateLockMagic(int nMagicId, const std::string& src, const std::string& target,
                                                 int nX, int nY, int startX, int startY, int dir);
    const std::vector<std::shared_ptr<stMagicInfo>>& effects() const { return effects_; }
    // Removes every spell effect.
    void Clear();

private:
    std::shared_ptr<stMagicInfo> keep(std::shared_ptr<stMagicInfo> effect);
    std::vector<std::shared_ptr<stMagicInfo>> effects_;
};

}  // namespace magicsystem
