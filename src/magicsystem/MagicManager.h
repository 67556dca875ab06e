// The spell-effect manager: the table of spell effects, built once from the loaded XML asset
// "magicinfo", and the spell-effect layer of the map view (a sprite with its ground and layered
// sprites, which the map view stacks). Only the layers, the per-frame update and drawing and
// Clear are here so far; playing the effects joins with the creatures.
#pragma once

#include <memory>
#include <string>
#include <string_view>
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

    // Reads the effect table, the XML asset "magicinfo" (as XmltoObject gives it), into its six
    // sections, once: m_boReady is set first, so a table that is missing or broken is not read
    // again and its sections stay undefined (no rows).
    static void InitMagicInfo();
    static inline bool m_boReady = false;
    static inline rt::Value m_MagicFlyInfoXml;
    static inline rt::Value m_MagicStartInfoXml;
    static inline rt::Value m_MagicBombInfoXml;
    static inline rt::Value m_MagicGroundInfoXml;
    static inline rt::Value m_MagicLastInfoXml;
    static inline rt::Value m_MagicLockInfoXml;

    // The row "id_<id>" (or a row by its entry name) of a section: an object, or undefined when
    // the section has none (a repeated entry is no row).
    static rt::Value row(const rt::Value& section, int id);
    static rt::Value row(const rt::Value& section, std::string_view entry);
    // A column of a row: its text ("" when missing), its decimal number (0 when missing or not
    // a number), its blend mode ("normal" when missing or empty).
    static std::string text(const rt::Value& row, std::string_view col);
    static int number(const rt::Value& row, std::string_view col);
    static std::string blend(const rt::Value& row);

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
