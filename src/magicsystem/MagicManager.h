// The spell-effect manager: the table of spell effects, built once from the loaded XML asset
// "magicinfo", and the spell-effect layer of the map view (a sprite with its ground and layered
// sprites, which the map view stacks). It creates the effects, advances them every frame, draws
// them within the frame's budget and returns finished ones to the effects' pool.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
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
    // The six sections of a table document (as XmltoObject gives it), marked as loaded.
    static void setSections(const rt::Value& doc);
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

    // The ground effects, and the lower images of two-layer explosions, both under the items and
    // the creatures.
    const std::shared_ptr<starling::display::Sprite> g_GroundMagicSprite =
        std::make_shared<starling::display::Sprite>();
    const std::shared_ptr<starling::display::Sprite> g_LayerMagicSprite =
        std::make_shared<starling::display::Sprite>();

    // The effects that fly, explode or lock on (children of the manager, in creation order) and
    // those on the ground (children of g_GroundMagicSprite). Finished effects stay listed until
    // drawMagic's next refill returns them to the pool.
    std::vector<std::shared_ptr<stMagicInfo>> m_vMagicList;
    std::vector<std::shared_ptr<stMagicInfo>> m_vGroundMagicList;
    // Effect id -> clock of its last accepted CreateMagic.
    std::unordered_map<int, int> magicdic;

    // A flying effect from a caster to a target (temporary ids as text), aimed at a target cell
    // (a coordinate 0: no target point), starting at a map pixel point when the caster is not
    // in the registry, after nDelay ms. Null when dropped (id 0, the same id within 200 ms from
    // anyone but the main player) or when the table has nothing to play for it.
    std::shared_ptr<stMagicInfo> CreateMagic(int nId, const std::string& stSourceId, const std::string& stTargetId,
                                             int nTargetX, int nTargetY, int nStartX, int nStartY, int nDir,
                                             int nDelay = 0);
    // A beam between two creatures, from the given start point.
    std::shared_ptr<stMagicInfo> CreateLockMagic(int nId, const std::string& stSourceId, const std::string& stTargetId,
                                                 int nTargetX, int nTargetY, int nStartX, int nStartY, int nDir);
    // An effect on a cell for nTime seconds (0: the table's length), known by the server's id
    // nTempID (-1: none). With nTime >= 1 the newest effect of that id is replaced: it leaves
    // the lists and goes back to the pool at once.
    void CreateGroundMagic(int nId, int nTitleX, int nTitleY, int nTime, int nTempID, int nDelay = 0);
    // A pattern of cells around the target (or the caster's) cell, each with a random delay.
    void CreateCombMagic(const rt::Value& data);
    // Advances every effect, those created during the pass included.
    void UpdateMagic(int nNow);
    // Draws what fits into the frame's budget, newest first, and pools the finished effects
    // when a pass over the effects begins.
    void drawMagic();
    // Removes every effect.
    void Clear();
    // Orders two effects by target row, then column.
    static int groundmagicsort(const stMagicInfo& a, const stMagicInfo& b);

    // The effects still to draw in the current pass.
    size_t pendingDraws() const { return (mProcessMagicArray.size() - magicHead_) + (mProcessGroundMagicArray.size() - groundHead_); }

private:
    std::shared_ptr<stMagicInfo> admit(const std::shared_ptr<stMagicInfo>& e);
    void forget(const std::shared_ptr<stMagicInfo>& e);
    void refill(std::vector<std::shared_ptr<stMagicInfo>>& list, std::vector<stMagicInfo*>& work, size_t& head);
    bool drawSome(std::vector<stMagicInfo*>& work, size_t& head);

    // Effects of the lists (which hold them): an effect leaves a work list before it leaves its
    // list, and Clear empties both.
    std::vector<stMagicInfo*> mProcessMagicArray, mProcessGroundMagicArray;
    size_t magicHead_ = 0, groundHead_ = 0;
    // Inside a pattern: its cells start no pattern of their own.
    bool inComb_ = false;
};

}  // namespace magicsystem
