// One spell effect on the map: a projectile, its explosion, a beam between two creatures or an
// effect lying on a cell. It holds one image (and, for two-layer explosions, a lower image in
// the manager's layer sprite), moves through its phases, each playing the frames of the effect's
// texture package, and ends in TYPE_FINISH, after which the manager returns it to the pool.
// Positions are map pixels, times clock milliseconds.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "starling/display/Image.h"
#include "starling/display/Sprite.h"

namespace creatures {
class BaseCreature;
}
namespace starling::media {
class SoundChannel;
}
namespace starling::textures {
class Texture;
}

namespace magicsystem {

class stMagicInfo : public starling::display::Sprite {
public:
    static constexpr int TYPE_FLY = 1;
    static constexpr int TYPE_BOMB = 2;
    static constexpr int TYPE_FINISH = 3;
    static constexpr int TYPE_GROUND_START = 4;
    static constexpr int TYPE_GROUND_LAST = 5;
    static constexpr int TYPE_GROUND_END = 6;
    static constexpr int TYPE_GROUND_OUT = 7;
    static constexpr int TYPE_LOCK = 8;

    explicit stMagicInfo(int nId = 0);

    int32_t nMagicId = 0;
    int32_t nCurrFrame = 0;
    int32_t nMaxFrame = 0;
    int32_t nStartTime = 0;
    int32_t nThisTime = 0;
    int32_t nLastUpdateTime = 0;
    int32_t nIntervalTime = 0;
    int32_t nStartX = 0, nStartY = 0;
    int32_t nTargetX = 0, nTargetY = 0;
    int32_t nTargetPixelX = 0, nTargetPixelY = 0;
    double nNowX = 0, nNowY = 0;
    double nDrawX = 0, nDrawY = 0;
    // The server's temporary id of a ground effect (-1 without one).
    int32_t nID = -1;
    // The smallest squared distance to the target seen during the flight.
    double nMinDistanceX = 99999999;
    // Degrees, clockwise from up.
    double m_nRotation = 0;
    int32_t creategroundframe = -1;
    std::string nSourceId, nTargetId;
    int32_t nType = TYPE_FLY;
    bool boDir = false;
    bool boNofly = false;
    bool boalldir = false;
    bool islayersMagic = false;
    bool islayerDownMagic = false;
    int32_t layersMagicidUp = 0, layersMagicidDown = 0;
    int32_t offsetX = 0, offsetY = 0;
    bool bonoFlyFile = false, bonoBombFile = false;
    bool boNeedReDraw = false;
    int32_t nDir = 0;
    // The flight sound while it plays, re-panned as the projectile moves.
    std::shared_ptr<starling::media::SoundChannel> m_soundchannel;
    int32_t m_nstartflytime = 0;
    // While the clock is below m_DefineStartTime + m_DefineDelay the explosion and the beam
    // repeat their frames (0: once).
    int32_t m_DefineDelay = 0, m_DefineStartTime = 0;
    // Update does nothing before this time; the effect is hidden and not drawn until an update
    // after it has placed it.
    int32_t m_nBeginProcessTime = 0;
    // Lifetime of a ground effect from nStartTime.
    int32_t nLastTime = 0;
    // A treasure projectile that flies back on impact (set by the caster's spell).
    bool boFabao = false;
    // A treasure projectile: arcs, spins and is drawn 60 pixels higher.
    bool boDrawFabao = false;
    std::shared_ptr<starling::display::Image> m_ImageBmp;
    std::shared_ptr<starling::display::Image> m_ImageBmpDown;
    // The sound id of the flight and the explosion.
    int32_t nSoundId = 0;
    // Placed by an update since it was taken from the pool.
    bool m_boPlaced = false;

    void Init(int nId);
    void draw();
    void Update(int nNow);
    void SetToLock();
    void SetToFly();
    void SetToBomb();
    void SetToFinish();
    void SetToGroundStart();
    void SetToGroundLast();
    void SetToGroundEnd();
    void SetToGroundOut();
    void calcroltation(int tx, int ty, int sx, int sy);

    // A pooled effect (the oldest first) or a new one, initialised for the id.
    static std::shared_ptr<stMagicInfo> getMagicInfo(int id);
    // Back into the pool, reset; null does nothing.
    static void disposeMagicinfo(const std::shared_ptr<stMagicInfo>& effect);
    // Destroys every pooled effect.
    static void clearMagicInfo();
    static size_t poolSize();

private:
    // A creature found in the registry by id, kept while the registry's id index is unchanged
    // (the registry holds it meanwhile).
    struct Found {
        creatures::BaseCreature* creature = nullptr;
        uint32_t changes = 0;
    };
    static creatures::BaseCreature* lookup(const std::string& id, Found& f);
    creatures::BaseCreature* source() { return lookup(nSourceId, sourceFound_); }
    creatures::BaseCreature* target() { return lookup(nTargetId, targetFound_); }
    Found sourceFound_, targetFound_;
    // The last direction computed and its points.
    int rotIn_[4] = {0, 0, 0, 0};
    double rotOut_ = 0, rotSin_ = 0, rotCos_ = 1;
    bool rotKnown_ = false;

    // Enters a ground phase from its frame and frame-time columns; false without them.
    bool enterGround(int type, std::string_view framesCol, std::string_view intervalCol);
    // Plays "sound_magic_<sound id>" + suffix with the main player's ear gains; keep holds the
    // channel for re-panning.
    void playEffectSound(std::string_view suffix, bool keep);
    void ensureLowerImage();
    void placeUpper(const std::shared_ptr<starling::textures::Texture>& tex);
    void placeLower(const std::shared_ptr<starling::textures::Texture>& tex);
    void place();
    // The texture package of nMagicId, kept between frames.
    const std::string& packageUrl();
    std::string url_;
    int urlId_ = 0;
};

}  // namespace magicsystem
