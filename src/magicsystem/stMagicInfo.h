// One spell effect between a caster and a target: its effect id, the ids of both ends, the
// target cell, the start point in map pixels, the direction and its timing. Playing and drawing
// the effect join with the spell effects; the manager keeps the effects it was asked for.
#pragma once

#include <cstdint>
#include <string>

#include "rt/Object.h"

namespace magicsystem {

class stMagicInfo : public rt::Object {
public:
    // The phases of an effect.
    static constexpr int TYPE_FLY = 1;
    static constexpr int TYPE_LOCK = 8;

    int32_t nMagicId = 0;
    // TYPE_FLY for a flying effect, TYPE_LOCK for one locked on its target.
    int32_t nType = TYPE_FLY;
    std::string szSrcId;
    std::string szTargetId;
    int32_t nTargetX = 0;
    int32_t nTargetY = 0;
    int32_t nStartX = 0;
    int32_t nStartY = 0;
    int32_t nDir = 0;
    // A magic-weapon effect.
    bool boFabao = false;
    // The delay before the effect plays, and when it was started (0: at once).
    int32_t m_DefineDelay = 0;
    int32_t m_DefineStartTime = 0;
};

}  // namespace magicsystem
