// A creature on the map: the display object of a player, monster, NPC or pet. Only what the
// touch routing, the ground items and the handlers' look-ups use so far is here: its temporary
// id and name, its kind, its cell, its dress id and the body image that decides whether a touch
// hits it. The creature's state, animation, queue
// and movement join with the creatures on the map.
#pragma once

#include <memory>
#include <string>

#include "starling/display/Image.h"
#include "starling/display/Sprite.h"
#include "starling/geom/Point.h"

namespace creatures {

class BaseCreature : public starling::display::Sprite {
public:
    // The dress id that marks a summoned creature.
    static constexpr int kSummonDress = 10006;

    BaseCreature();
    BaseCreature(int tmpId, std::string name);

    virtual bool isPlayer() const { return false; }
    virtual bool isMonster() const { return false; }
    virtual bool isPet() const { return false; }
    virtual bool isNPC() const { return false; }

    // Whether a point relative to the creature's position lies inside its body image's bounds;
    // false when the creature is disposed, untouchable (sp_noTouch) or its body has no texture.
    bool inTouch(const starling::geom::Point& localPoint) const;
    // The reaction to a completed tap; nothing for most creatures.
    virtual void onTouched() {}

    // The temporary id the server gives the creature on this map, and its name.
    int m_nTmpID = 0;
    std::string m_szName;
    // The appearance id; kSummonDress for summoned creatures.
    int m_nDress = 0;
    // The creature's map cell.
    int m_nMapX = 0;
    int m_nMapY = 0;
    // Set: touches never hit the creature.
    bool sp_noTouch = false;
    // The body image, the creature's first child.
    std::shared_ptr<starling::display::Image> m_DressImage;
};

}  // namespace creatures
