// A creature on the map: the display object of a player, monster, NPC or pet. Only what the
// touch routing, the ground items, the map view and the handlers' look-ups use so far is here:
// its temporary id and name, its kind, its cell and walking offset, its life state, its dress id
// and the body image that decides whether a touch hits it, and the hooks of the per-frame update
// and drawing, of the shadow and of the name plate. The creature's animation, queue and movement
// join with the creatures on the map.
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
    // The life state of a dying or dead creature.
    static constexpr int STATE_DIE = 6;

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
    // The creature's map cell, and its offset from the cell's centre while it walks (map pixels).
    int m_nMapX = 0;
    int m_nMapY = 0;
    double m_nOffsetX = 0;
    double m_nOffsetY = 0;
    // The drawing position in map pixels: the cell's centre moved by the walking offset.
    double nDrawX() const { return m_nOffsetX + m_nMapX * 56 + 28; }
    double nDrawY() const { return m_nOffsetY + m_nMapY * 40 + 20 - 23; }
    // The life state (STATE_DIE: dying or dead) and the kind (3 monster, 4 pet).
    int nState = 0;
    int nType = 0;
    bool isSummon() const { return m_nDress == kSummonDress; }
    // Set: touches never hit the creature.
    bool sp_noTouch = false;
    // The body image, the creature's first child.
    std::shared_ptr<starling::display::Image> m_DressImage;

    // ---- the map view's hooks ----
    // The per-frame update and drawing.
    virtual void update(int time) { (void)time; }
    virtual void draw() {}
    // Shows or hides the creature's shadow.
    void showShadow(bool show) { m_boShowShadow = show; }
    bool shadowShown() const { return m_boShowShadow; }
    // Gives the creature its shadow on the map view's shadow layer.
    void addShadow() { m_boShowShadow = true; }
    // Rebuilds the name plate from the map view's display options.
    virtual void setNameImage() {}

private:
    bool m_boShowShadow = false;
};

}  // namespace creatures
