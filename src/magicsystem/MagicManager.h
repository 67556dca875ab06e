// The spell-effect manager: the table of spell effects, built once from the loaded XML asset
// "magicinfo", and the spell-effect layer of the map view (a sprite with its ground and layered
// sprites, which the map view stacks). Only the layers, the per-frame update and drawing and
// Clear are here so far; playing the effects joins with the creatures.
#pragma once

#include <memory>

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
    // Removes every spell effect.
    void Clear();
};

}  // namespace magicsystem
