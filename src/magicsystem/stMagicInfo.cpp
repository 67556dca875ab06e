/*
 * Carries one spell effect through its phases: a flight turns into an explosion, a beam plays its
 * frames between two creatures, and a ground effect passes through start, last, end and out,
 * skipping phases its row gives no frames for. The SetTo methods load a phase from the tables of
 * MagicManager; Update advances the frame by the clock, may switch the phase and sets the
 * position; draw then fetches the picture of the current frame. Draw does nothing until an Update
 * has placed the effect. Effects are recycled through a shared pool, so Init must clear what an
 * earlier use left behind.
 */
#include "magicsystem/stMagicInfo.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "CreatureManager.h"
#include "Game.h"
#include "creatures/DrawNames.h"
#include "creatures/MainPlayer.h"
#include "magicsystem/MagicManager.h"
#include "rt/Clock.h"
#include "starling/media/SoundChannel.h"
#include "starling/media/SoundTransform.h"
#include "starling/textures/Texture.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/K3Sound.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"

namespace magicsystem {

namespace {

using creatures::appendInt;
using creatures::appendPadded;
using starling::utils::AssetManager;
using Row = rt::Value;

constexpr double kPi = std::numbers::pi;

// First in, first out: effects are taken from head_ on; the vector keeps its capacity.
struct Pool {
    std::vector<std::shared_ptr<stMagicInfo>> items;
    size_t head = 0;
    std::shared_ptr<stMagicInfo> take() {
        if (head >= items.size()) return nullptr;
        auto e = std::move(items[head++]);
        // Once the last effect is taken, the emptied slots are dropped and counting starts again
        // at the front.
        if (head == items.size()) {
            items.clear();
            head = 0;
        }
        return e;
    }
    void put(std::shared_ptr<stMagicInfo> e) {
        // The slots before head hold null pointers. They are cut away only when there are more
        // than 64 and they fill over half the vector, so the shifting stays rare. With 65 taken
        // out of 120 slots, 130 > 120 holds and the remaining 55 move to the front.
        if (head > 64 && head * 2 > items.size()) {
            items.erase(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(head));
            head = 0;
        }
        items.push_back(std::move(e));
    }
};

Pool& pool() {
    static Pool p;
    return p;
}


int now() { return rt::getTimer(); }

// The two flags are not interchangeable: a column read by flagOne must hold the number 1, one read
// by flagTrue the exact text "true".
bool flagOne(const Row& r, std::string_view col) { return MagicManager::number(r, col) == 1; }
bool flagTrue(const Row& r, std::string_view col) { return MagicManager::text(r, col) == "true"; }

}  // namespace

stMagicInfo::stMagicInfo(int nId) : m_ImageBmp(std::make_shared<starling::display::Image>()) {
    m_ImageBmp->setBlendMode("normal");
    addChild(m_ImageBmp);
    nMagicId = nId;
    nStartTime = nLastUpdateTime = now();
    boNeedReDraw = true;
}

// Leaves the effect as a flight without frames, so a SetTo method has to follow to load a phase. A
// field added to the class needs its reset here, or a pooled effect carries the old value over.
void stMagicInfo::Init(int nId) {
    nMagicId = nId;
    nStartTime = nLastUpdateTime = now();
    boNeedReDraw = true;
    m_DefineDelay = m_DefineStartTime = 0;
    m_ImageBmp->setBlendMode("normal");
    boFabao = boDrawFabao = false;
    m_nstartflytime = 0;
    offsetX = offsetY = 0;
    setScaleX(1);
    setScaleY(1);
    setVisible(true);
    // A reused effect starts clean: nothing of its previous life steers this one.
    nCurrFrame = nMaxFrame = 0;
    nThisTime = 0;
    nIntervalTime = 0;
    nStartX = nStartY = nTargetX = nTargetY = nTargetPixelX = nTargetPixelY = 0;
    nNowX = nNowY = nDrawX = nDrawY = 0;
    nID = -1;
    // Compared with squared distances, so this stands for about 10000 pixels; the first distance
    // measured in flight replaces it.
    nMinDistanceX = 99999999;
    m_nRotation = 0;
    setRotation(0);
    creategroundframe = -1;
    nSourceId.clear();
    nTargetId.clear();
    // The cached creatures belong to the old ids and must go together with them, since lookup does
    // not compare the id.
    sourceFound_ = targetFound_ = Found{};
    rotKnown_ = false;
    nType = TYPE_FLY;
    boDir = boNofly = boalldir = false;
    islayersMagic = islayerDownMagic = false;
    layersMagicidUp = layersMagicidDown = 0;
    bonoFlyFile = bonoBombFile = false;
    nDir = 0;
    m_soundchannel.reset();
    m_nBeginProcessTime = 0;
    nLastTime = 0;
    nSoundId = 0;
    // Keeps draw idle until place has set a position for the new life.
    m_boPlaced = false;
}

std::shared_ptr<stMagicInfo> stMagicInfo::getMagicInfo(int id) {
    auto e = pool().take();
    if (!e) e = std::make_shared<stMagicInfo>(id);
    // Runs for a new effect as well as a pooled one, so both start in the same state.
    e->Init(id);
    return e;
}

void stMagicInfo::disposeMagicinfo(const std::shared_ptr<stMagicInfo>& e) {
    if (!e) return;
    e->removeFromParent(false);
    e->setScaleY(1);
    e->setRotation(0);
    e->nCurrFrame = 0;
    e->setVisible(false);
    e->setAlpha(1);
    e->m_ImageBmp->setTexture(nullptr);
    // The lower image hangs in g_LayerMagicSprite, not under this effect, so removing the effect
    // from its parent does not take it along. It is destroyed here, while the upper image stays
    // attached for the next use.
    if (e->m_ImageBmpDown) {
        e->m_ImageBmpDown->setTexture(nullptr);
        e->m_ImageBmpDown->removeFromParent(true);
        e->m_ImageBmpDown.reset();
    }
    e->islayersMagic = false;
    e->m_soundchannel.reset();
    // The pool does not look for duplicates: an effect must be returned once per use, or two
    // callers would later receive the same object.
    pool().put(e);
}

void stMagicInfo::clearMagicInfo() {
    Pool& p = pool();
    // Starts at head because the slots before it were moved from and hold null.
    for (size_t i = p.head; i < p.items.size(); ++i) p.items[i]->dispose();
    p.items.clear();
    p.head = 0;
}

size_t stMagicInfo::poolSize() { return pool().items.size() - pool().head; }

// ---- the creatures of the effect ----

creatures::BaseCreature* stMagicInfo::lookup(const std::string& id, Found& f) {
    if (id.empty()) return nullptr;
    // While the id index is unchanged, the creature found is still registered, and so alive.
    if (f.creature && f.changes == CreatureManager::idChanges()) return f.creature;
    // A failed lookup leaves a null pointer, which the test above does not accept, so a creature
    // that is not registered is searched for again at each call. The pointer does not own the
    // creature.
    f.creature = CreatureManager::Get(id).get();
    f.changes = CreatureManager::idChanges();
    return f.creature;
}

// ---- phases ----

void stMagicInfo::playEffectSound(std::string_view suffix, bool keep) {
    if (!ui::setting::MsgDef::stUserSettingsEndecoder::settinginfo()->boEfMusic()) return;
    std::optional<starling::geom::Point> around;
    if (const auto& p = Game::_mainPlayer())
        around = p->getdistance(static_cast<int>(nDrawX), static_cast<int>(nDrawY));
    // Effect sound 1019 with the suffix "_fly" gives "sound_magic_1019_fly".
    std::string name = "sound_magic_" + std::to_string(nSoundId);
    name += suffix;
    const auto sound = AssetManager::getme()->PlayEffectSound(name, 0, around, false);
    // The flight keeps its channel so that Update can shift the sound as the effect moves; the
    // explosion's sound is played without keeping one.
    if (keep) m_soundchannel = sound ? sound->m_soundchannel : nullptr;
}

// An effect without a fly row, or with no frames in it, skips the flight and explodes directly.
void stMagicInfo::SetToFly() {
    const Row r = MagicManager::row(MagicManager::m_MagicFlyInfoXml, nMagicId);
    if (!r.isObject() || MagicManager::number(r, "frame") <= 0) {
        SetToBomb();
        return;
    }
    m_ImageBmp->setBlendMode(MagicManager::blend(r));
    bonoFlyFile = flagOne(r, "nofile");
    boNofly = flagOne(r, "nofly");
    boDir = flagOne(r, "dir");
    boalldir = flagOne(r, "alldir");
    nIntervalTime = MagicManager::number(r, "interval");
    nMaxFrame = MagicManager::number(r, "frame");
    const int sid = MagicManager::number(r, "soundid");
    // A sound id of 0 or a missing column falls back to the effect's own id.
    nSoundId = sid > 0 ? sid : nMagicId;
    nMinDistanceX = 99999999;
    nType = TYPE_FLY;
    boNeedReDraw = true;
    nDrawX = nNowX = nStartX;
    nDrawY = nNowY = nStartY;
    // A delayed effect is not moved yet; Update holds it back until its begin time. Otherwise
    // nThisTime is set first, because Update turns the time since then into distance, and a stale
    // value would throw the effect far ahead.
    if (rt::timerSpan(m_nBeginProcessTime, now()) >= 0) {
        nThisTime = now();
        Update(now());
    }
    if (!flagOne(r, "nosound")) playEffectSound("_fly", true);
}

void stMagicInfo::SetToLock() {
    const Row r = MagicManager::row(MagicManager::m_MagicLockInfoXml, nMagicId);
    if (!r.isObject() || MagicManager::number(r, "frame") <= 0) {
        SetToFinish();
        return;
    }
    m_ImageBmp->setBlendMode(MagicManager::blend(r));
    boNofly = flagOne(r, "nofly");
    boDir = flagOne(r, "dir");
    nIntervalTime = MagicManager::number(r, "interval");
    nMaxFrame = MagicManager::number(r, "frame");
    nMinDistanceX = 99999999;
    nType = TYPE_LOCK;
    boNeedReDraw = true;
    // Puts the beam on its source at once, or finishes it when one of the two creatures is not
    // found.
    Update(now());
}

// The image is added to the manager's layer below the creatures instead of to this effect, which
// is why placeLower has to add the effect's own position.
void stMagicInfo::ensureLowerImage() {
    if (m_ImageBmpDown) return;
    m_ImageBmpDown = std::make_shared<starling::display::Image>();
    MagicManager::getme()->g_LayerMagicSprite->addChild(m_ImageBmpDown);
}

void stMagicInfo::SetToBomb() {
    // With boDrawFabao set and boFabao clear the effect ends without an explosion. Clearing
    // boFabao on the return flight below also keeps that flight from starting another one.
    if (boDrawFabao && !boFabao) {
        SetToFinish();
        return;
    }
    // The return starts where the target stands now, or at its last known point when it is gone.
    // The start pixel is turned back into a cell of 56 by 40 pixels: the point 588, 420 gives (588
    // - 28) / 56 = 10 and (420 - 20) / 40 = 10.
    if (boFabao) {
        if (auto t = target()) {
            nTargetPixelX = static_cast<int>(t->m_nDrawX);
            nTargetPixelY = static_cast<int>(t->m_nDrawY);
        }
        // The return flight: source and target swapped, aimed at the cell of this start point.
        if (auto back = MagicManager::getme()->CreateMagic(nMagicId, nTargetId, nSourceId, (nStartX - 28) / 56,
                                                           (nStartY - 20) / 40, nTargetPixelX, nTargetPixelY, nDir,
                                                           0)) {
            back->setScaleX(scaleX());
            back->setScaleY(scaleX());
            back->boFabao = false;
        }
    }
    m_soundchannel.reset();
    const Row r = MagicManager::row(MagicManager::m_MagicBombInfoXml, nMagicId);
    // Two-layer explosions take their upper and lower pictures from two other effect ids, named in
    // the row.
    if (flagTrue(r, "islayer")) {
        islayersMagic = true;
        layersMagicidUp = MagicManager::number(r, "layup");
        layersMagicidDown = MagicManager::number(r, "laydown");
        ensureLowerImage();
    } else {
        islayersMagic = false;
        layersMagicidUp = layersMagicidDown = 0;
    }
    islayerDownMagic = flagTrue(r, "islayerdown");
    if (islayerDownMagic) ensureLowerImage();
    if (!r.isObject() || MagicManager::number(r, "frame") <= 0) {
        SetToFinish();
        return;
    }
    m_ImageBmp->setBlendMode(MagicManager::blend(r));
    // A missing column also reads as number 0, so the text is tested first: without an entry the
    // offset keeps its present value, while a written 0 sets it.
    if (!MagicManager::text(r, "offsetx").empty()) offsetX = MagicManager::number(r, "offsetx");
    if (!MagicManager::text(r, "offsety").empty()) offsetY = MagicManager::number(r, "offsety");
    bonoBombFile = flagOne(r, "nofile");
    nIntervalTime = MagicManager::number(r, "interval");
    nMaxFrame = MagicManager::number(r, "frame");
    boalldir = flagOne(r, "alldir");
    const int ground = MagicManager::number(r, "creategroundframe");
    // Update compares this with a frame counter that is at least 1 after its increment, so -1
    // never matches and no ground effect is created.
    creategroundframe = ground < 1 ? -1 : ground;
    // The flight's angle and picture must not carry over. The effect stays hidden until draw has
    // the first explosion picture and placeUpper shows it again.
    setRotation(0);
    m_nRotation = 0;
    nCurrFrame = 0;
    m_ImageBmp->setTexture(nullptr);
    setVisible(false);
    nType = TYPE_BOMB;
    const int sid = MagicManager::number(r, "soundid");
    nSoundId = sid > 0 ? sid : nMagicId;
    boNeedReDraw = true;
    Update(now());
    if (!flagOne(r, "nosound")) playEffectSound("_bomb", false);
}

void stMagicInfo::SetToFinish() {
    nType = TYPE_FINISH;
    nIntervalTime = 0;
    // With the counter at its maximum, a further draw takes its clean-up branches and drops the
    // pictures instead of keeping the last one. The effect itself is not pooled here, as the
    // manager's list still holds it.
    nCurrFrame = nMaxFrame;
    m_ImageBmp->setTexture(nullptr);
    setVisible(false);
    removeFromParent(false);
}

// Enters a ground phase only if the row has frames for it. False leaves the effect's phase
// untouched, and the caller moves on to the following phase.
bool stMagicInfo::enterGround(int type, std::string_view framesCol, std::string_view intervalCol) {
    const Row r = MagicManager::row(MagicManager::m_MagicGroundInfoXml, nMagicId);
    if (!r.isObject() || MagicManager::number(r, framesCol) <= 0) return false;
    m_ImageBmp->setBlendMode(MagicManager::blend(r));
    nType = type;
    nMaxFrame = MagicManager::number(r, framesCol);
    nIntervalTime = MagicManager::number(r, intervalCol);
    setRotation(0);
    m_nRotation = 0;
    nCurrFrame = 0;
    boNeedReDraw = true;
    Update(now());
    return true;
}

// The four ground methods form a chain that ends in SetToFinish. A row with only "frame" filled
// starts directly in the lasting phase, and an effect without a row finishes at once.
void stMagicInfo::SetToGroundStart() {
    if (!enterGround(TYPE_GROUND_START, "sframe", "interval")) SetToGroundLast();
}

void stMagicInfo::SetToGroundLast() {
    if (!enterGround(TYPE_GROUND_LAST, "frame", "interval")) SetToGroundEnd();
}

void stMagicInfo::SetToGroundEnd() {
    if (!enterGround(TYPE_GROUND_END, "eframe", "interval")) SetToGroundOut();
}

// This phase lasts one interval of "btime": Update finishes it at its first step, whatever
// "bframe" holds above 0. Draw loads no picture for it, so the previous one stays until then.
void stMagicInfo::SetToGroundOut() {
    if (!enterGround(TYPE_GROUND_OUT, "bframe", "btime")) SetToFinish();
}

void stMagicInfo::calcroltation(int tx, int ty, int sx, int sy) {
    if (nType == TYPE_FLY && (nMagicId == 1019 || nMagicId == 1065)) {
        // These two effects keep one of eight fixed headings instead of aiming at the target:
        // direction 3 gives 135 degrees.
        if (nDir >= 0 && nDir <= 7) m_nRotation = nDir * 45;
    } else if (nType == TYPE_FLY || nType == TYPE_LOCK) {
        // Clockwise from up; start and target in one point: the direction stays as it was.
        // (A beam between creatures that stand still keeps its angle without computing it.)
        const bool same = rotKnown_ && tx == rotIn_[0] && ty == rotIn_[1] && sx == rotIn_[2] && sy == rotIn_[3] &&
                          m_nRotation == rotOut_;
        if (!same && (tx != sx || ty != sy)) {
            // Screen y grows downwards, so dy is taken as start minus target. A target straight
            // above gives 0 degrees, one to the right 90, and one to the left -90, which becomes
            // 270.
            const double dx = double(tx) - sx, dy = double(sy) - ty;
            const double a = std::atan2(dx, dy) * 180 / kPi;
            m_nRotation = a < 0 ? a + 360 : a;
            const double d = std::sqrt(dx * dx + dy * dy);
            // The sine and cosine of the heading come straight from the triangle, which saves
            // Update computing them in each step. The length d is above 0 because the two points
            // differ.
            rotSin_ = dx / d;
            rotCos_ = dy / d;
            rotIn_[0] = tx, rotIn_[1] = ty, rotIn_[2] = sx, rotIn_[3] = sy;
            // Remembers which angle the cached sine and cosine belong to; when m_nRotation is
            // changed elsewhere, such as the reset in SetToBomb, they are no longer used.
            rotOut_ = m_nRotation;
            rotKnown_ = true;
        }
    } else {
        return;
    }
    // Degrees become radians here. A flight without boDir still moves along m_nRotation, but its
    // picture is not turned.
    if (nType == TYPE_LOCK || boDir) setRotation(m_nRotation * kPi / 180);
}

// ---- one step ----

void stMagicInfo::Update(int nNow) {
    // The clock's readings: every comparison is a span taken across getTimer()'s wrap.
    const int clock = now();
    // Before its begin time an effect neither animates nor moves; one that has no position yet is
    // hidden as well.
    if (rt::timerSpan(m_nBeginProcessTime, clock) < 0) {
        if (!m_boPlaced) setVisible(false);
        return;
    }
    // At most one frame is advanced per call, however late it comes, and the next interval counts
    // from this call. Movement further down is not bound to this interval.
    if (rt::timerSpan(nLastUpdateTime, nNow) >= nIntervalTime) {
        nLastUpdateTime = nNow;
        ++nCurrFrame;
        boNeedReDraw = true;
        const int f = nCurrFrame;
        // Without m_DefineDelay the frames play once. Otherwise they repeat until that time has
        // passed, checked only at the end of a round: with 500 ms and rounds of 200 ms, the ends
        // at 200 and 400 restart and the one at 600 finishes.
        const auto loopOrFinish = [&] {
            if (m_DefineDelay == 0 || rt::timerSpan(m_DefineStartTime, clock) >= m_DefineDelay)
                SetToFinish();
            else
                nCurrFrame = 0;
        };
        switch (nType) {
        case TYPE_FLY:
            // A zero marks a flight that has not begun. Resetting nThisTime here keeps a waiting
            // time before the start from being turned into distance.
            if (m_nstartflytime == 0) m_nstartflytime = nThisTime = clock;
            if (!boNofly) {
                if (f >= nMaxFrame) nCurrFrame = 0;
                // A flight that has not arrived after 3 seconds ends without an explosion.
                if (rt::timerSpan(m_nstartflytime, clock) > 3000) SetToFinish();
            } else if (f >= nMaxFrame) {
                SetToBomb();
            }
            break;
        case TYPE_BOMB:
            // The explosion leaves a ground effect of the same id on its target cell, with the
            // table's length and no server id.
            if (f == creategroundframe) MagicManager::getme()->CreateGroundMagic(nMagicId, nTargetX, nTargetY, 0, -1, 0);
            if (f >= nMaxFrame) loopOrFinish();
            break;
        case TYPE_LOCK:
            if (f >= nMaxFrame) loopOrFinish();
            break;
        case TYPE_GROUND_START:
            if (f >= nMaxFrame) {
                SetToGroundLast();
                nCurrFrame = 0;
            }
            break;
        case TYPE_GROUND_LAST:
            if (f >= nMaxFrame) {
                nCurrFrame = 0;
                // Tested only when a round of frames is complete, so the effect ends after whole
                // rounds. With nLastTime 2000 and rounds of 800 ms, it goes on at 1600 and ends at
                // 2400.
                if (rt::timerSpan(nStartTime, nNow) > nLastTime) SetToGroundEnd();
            }
            break;
        case TYPE_GROUND_END:
            if (f >= nMaxFrame) {
                nCurrFrame = 0;
                SetToGroundOut();
            }
            break;
        case TYPE_GROUND_OUT: SetToFinish(); break;
        default: break;
        }
    }
    // Reads nType afresh: the step above may have switched the phase, and the position must follow
    // the new one.
    switch (nType) {
    case TYPE_LOCK: {
        const auto src = source(), tgt = target();
        if (!src || !tgt) {
            SetToFinish();
            break;
        }
        // The beam is anchored at its source and turned towards the target; draw stretches it to
        // the target's distance.
        nNowX = nDrawX = src->m_nDrawX;
        nNowY = nDrawY = src->m_nDrawY;
        calcroltation(static_cast<int>(tgt->m_nDrawX), static_cast<int>(tgt->m_nDrawY),
                      static_cast<int>(src->m_nDrawX), static_cast<int>(src->m_nDrawY));
        break;
    }
    case TYPE_FLY:
        // An effect that does not fly plays its frames at the start point, 30 pixels lower, and
        // only turns towards the target if both creatures are found.
        if (boNofly) {
            const auto src = source(), tgt = target();
            if (src && tgt)
                calcroltation(static_cast<int>(tgt->m_nDrawX), static_cast<int>(tgt->m_nDrawY),
                              static_cast<int>(src->m_nDrawX), static_cast<int>(src->m_nDrawY));
            nNowX = nDrawX = nStartX;
            nNowY = nDrawY = nStartY + 30;
        } else {
            const double m = std::abs(double(rt::timerSpan(nThisTime, nNow)));
            nThisTime = nNow;
            // The speed is 1100 pixels per second, so 20 ms move the effect by 22 pixels. Using
            // the elapsed time keeps the speed the same at different update rates.
            const double step = m * 1100 / 1000;
            if (rotKnown_ && m_nRotation == rotOut_) {
                // Moves along the heading of the previous step; the new heading is worked out
                // afterwards from the new position. A heading of 0 points up, hence the minus for
                // y.
                nNowX += step * rotSin_;
                nNowY -= step * rotCos_;
            } else {
                const double r = m_nRotation * kPi / 180;
                nNowX += step * std::sin(r);
                nNowY -= step * std::cos(r);
            }
            nDrawX = nNowX;
            nDrawY = nNowY;
            // The volume on each side follows the effect's place relative to the main player as it
            // flies.
            if (m_soundchannel) {
                if (const auto& p = Game::_mainPlayer()) {
                    const auto g = p->getdistance(static_cast<int>(nDrawX), static_cast<int>(nDrawY));
                    auto t = m_soundchannel->soundTransform();
                    t->setLeftToLeft(g.x);
                    t->setRightToRight(g.y);
                    m_soundchannel->setSoundTransform(t);
                }
            }
            if (const auto tgt = target()) {
                // The target's place is stored in each step, so that the flight goes on to the
                // last known point if the creature disappears.
                nTargetPixelX = static_cast<int>(tgt->m_nDrawX);
                nTargetPixelY = static_cast<int>(tgt->m_nDrawY);
                calcroltation(nTargetPixelX, nTargetPixelY, static_cast<int>(nDrawX), static_cast<int>(nDrawY));
                const double dx = std::ceil(nDrawX) - std::ceil(tgt->m_nDrawX);
                const double dy = std::ceil(nDrawY) - std::ceil(tgt->m_nDrawY);
                const double d = dx * dx + dy * dy;
                // The effect has arrived when the squared distance grows for the first time, which
                // means it has passed the nearest point. With 900, 100 and 400 the third step
                // explodes. Waiting for an exact hit would fail, because a step can jump over the
                // target.
                if (d <= nMinDistanceX) {
                    nMinDistanceX = d;
                } else {
                    nDrawX = tgt->m_nDrawX;
                    nDrawY = tgt->m_nDrawY;
                    SetToBomb();
                }
            } else {
                // Without a target creature the same test runs against the stored pixel point.
                calcroltation(nTargetPixelX, nTargetPixelY, static_cast<int>(nDrawX), static_cast<int>(nDrawY));
                const double dx = nDrawX - nTargetPixelX, dy = nDrawY - nTargetPixelY;
                const double d = dx * dx + dy * dy;
                if (d <= nMinDistanceX)
                    nMinDistanceX = d;
                else
                    SetToBomb();
            }
        }
        // SetToBomb or SetToFinish may have run above, and then the arc no longer applies.
        if (boDrawFabao && nType == TYPE_FLY) {
            const double D = std::hypot(double(nTargetPixelX) - nStartX, double(nTargetPixelY) - nStartY);
            const double t = std::hypot(nDrawX - nStartX, nDrawY - nStartY);
            // A target on the start point: the arc is flat and the spin complete.
            const double p = D > 0 ? std::min(D, t) / D : 1;
            // The height of the arc is 0 at both ends and a third of the distance halfway: 300
            // pixels give 300 * 1 / 3 = 100.
            const double h = std::abs(D * std::sin(kPi * p) / 3);
            setRotation(45 * p + m_nRotation);
            // Shifts only the drawn position. nNowX and nNowY keep the straight path, so the shift
            // neither adds up over the steps nor disturbs the arrival test. For a flight to the
            // right, at 90 degrees, it points straight up.
            nDrawX += h * std::sin((90 - m_nRotation) * kPi / 180);
            nDrawY -= h * std::cos((90 - m_nRotation) * kPi / 180);
        }
        break;
    case TYPE_BOMB:
        // The explosion follows a living target as it moves and otherwise stays at the stored
        // point.
        if (const auto tgt = target()) {
            nNowX = nDrawX = tgt->m_nDrawX;
            nNowY = nDrawY = tgt->m_nDrawY;
        } else {
            nNowX = nDrawX = nTargetPixelX;
            nNowY = nDrawY = nTargetPixelY;
        }
        break;
    case TYPE_GROUND_LAST:
        nDrawX = nTargetPixelX;
        nDrawY = nTargetPixelY - 5.0;
        break;
    case TYPE_GROUND_START:
    case TYPE_GROUND_END:
    case TYPE_GROUND_OUT:
    case TYPE_FINISH:
        nDrawX = nTargetPixelX;
        nDrawY = nTargetPixelY;
        break;
    default: break;
    }
    place();
}

void stMagicInfo::place() {
    // A finished effect has already left its parent and needs no position.
    if (nType == TYPE_FINISH) return;
    // The 60 pixels are added for display only; nDrawY keeps the height used for the path.
    const double y = boDrawFabao ? nDrawY - 60 : nDrawY;
    if (x() != nDrawX) setX(nDrawX);
    if (this->y() != y) setY(y);
    m_boPlaced = true;
}

// ---- drawing ----

namespace {

// These strings are shared and reused, so a name is valid only until the next one is written into
// the same string.
creatures::DrawNames& names() { return creatures::DrawNames::shared(); }

std::shared_ptr<starling::textures::Texture> load(const std::string& url, const std::string& atlas,
                                                  const std::string& frame, bool flight) {
    return AssetManager::getme()->loadSyncTexture(url, atlas, frame, true, true, true, flight);
}

std::shared_ptr<starling::textures::Texture> load(int packageId, const std::string& atlas, const std::string& frame,
                                                  bool flight) {
    auto& n = names();
    // Writes to the url string alone, since atlas and frame may refer to the other strings of the
    // same shared set.
    creatures::packageUrl(n.url, "/magic/magic_", packageId);
    return load(n.url, atlas, frame, flight);
}

// "magic_" id suffix.
void atlasName(std::string& s, int id, std::string_view suffix, int dir = -1) {
    // Id 1019 with the suffix "_fly_" and direction 3 gives "magic_1019_fly_3"; a negative
    // direction adds nothing.
    s.assign("magic_");
    appendInt(s, id);
    s += suffix;
    if (dir >= 0) appendInt(s, dir);
}

void frameName(std::string& s, std::string_view prefix, int f, int dir = -1) {
    // With a direction the number is that digit and a frame of width 2, without one a frame of
    // width 3. Frame 12 in direction 3 after "fly_" gives "fly_312".
    s.assign(prefix);
    if (dir >= 0) {
        appendInt(s, dir);
        appendPadded(s, f, 2);
    } else {
        appendPadded(s, f, 3);
    }
}

}  // namespace

void stMagicInfo::placeUpper(const std::shared_ptr<starling::textures::Texture>& tex) {
    m_ImageBmp->setTexture(tex);
    // Both branches centre the picture on the effect's origin, moved by the row's offsets. A frame
    // gives the full size of the picture before trimming. Without one, equal width and native
    // width of 100 give 50 - 100 = -50. The texture must not be null.
    if (tex->frame()) {
        m_ImageBmp->setX(offsetX - tex->frame()->width / 2);
        m_ImageBmp->setY(offsetY - tex->frame()->height / 2);
    } else {
        m_ImageBmp->setX(tex->width() / 2 - tex->nativeWidth() + offsetX);
        m_ImageBmp->setY(offsetY - tex->height() / 2);
    }
    setVisible(true);
}

void stMagicInfo::placeLower(const std::shared_ptr<starling::textures::Texture>& tex) {
    m_ImageBmpDown->setTexture(tex);
    if (tex->frame()) {
        // The image is no child of the effect, so x() and y() are added by hand. It stays at this
        // spot until the next picture is placed, even if the effect moves in between.
        m_ImageBmpDown->setX(offsetX - tex->frame()->width / 2 + x());
        m_ImageBmpDown->setY(offsetY - tex->frame()->height / 2 + y());
    } else {
        m_ImageBmpDown->setX(tex->width() / 2 - tex->nativeWidth() + offsetX + x());
        m_ImageBmpDown->setY(offsetY - tex->height() / 2 + y());
    }
}

const std::string& stMagicInfo::packageUrl() {
    // A recycled effect may come back with another id, so the cached address is rebuilt when the
    // id differs.
    if (urlId_ != nMagicId || url_.empty()) {
        creatures::packageUrl(url_, "/magic/magic_", nMagicId);
        urlId_ = nMagicId;
    }
    return url_;
}

void stMagicInfo::draw() {
    if (!boNeedReDraw || !m_boPlaced) return;
    // Cleared before loading: if no texture comes back, it is not requested again until Update
    // asks for a redraw.
    boNeedReDraw = false;
    std::shared_ptr<starling::textures::Texture> up, down;
    // The frame counter starts at 0, the picture names at 1.
    const int f = nCurrFrame + 1;
    const int d = nDir;
    auto& n = names();
    std::string& atlas = n.atlas;
    std::string& frame = n.frame;
    creatures::BaseCreature *src = nullptr, *tgt = nullptr;
    switch (nType) {
    case TYPE_FLY:
        // A row marked "nofile" has no pictures; its phase still runs its time and plays its
        // sound.
        if (bonoFlyFile) break;
        if (boalldir) {
            atlasName(atlas, nMagicId, "_fly_", d);
            frameName(frame, "fly_", f, d);
        } else {
            atlasName(atlas, nMagicId, "_fly_0");
            frameName(frame, "fly_", f);
        }
        up = load(packageUrl(), atlas, frame, true);
        break;
    case TYPE_BOMB:
        if (bonoBombFile) break;
        if (islayersMagic) {
            atlasName(atlas, layersMagicidUp, "_", boalldir ? d : -1);
            // Without a direction the name would end in an underscore, such as "magic_12_", so the
            // last character is removed.
            if (!boalldir) atlas.pop_back();
            frameName(frame, "bomb_", f, boalldir ? d : -1);
            up = load(layersMagicidUp, atlas, frame, false);
            // Reuses the same atlas string, so the upper texture has to be loaded before this. The
            // frame name serves both layers.
            atlasName(atlas, layersMagicidDown, "_", boalldir ? d : -1);
            if (!boalldir) atlas.pop_back();
            down = load(layersMagicidDown, atlas, frame, false);
        } else if (islayerDownMagic) {
            if (boalldir)
                atlasName(atlas, nMagicId, "_", d);
            else
                atlasName(atlas, nMagicId, "_bomb_0");
            frameName(frame, "bomb_", f, boalldir ? d : -1);
            // Only the lower layer gets a picture; the effect itself stays hidden, which does not
            // affect an image in another sprite.
            down = load(packageUrl(), atlas, frame, false);
        } else {
            if (boalldir)
                atlasName(atlas, nMagicId, "_", d);
            else
                atlasName(atlas, nMagicId, "_bomb_0");
            frameName(frame, "bomb_", f, boalldir ? d : -1);
            up = load(packageUrl(), atlas, frame, false);
        }
        break;
    case TYPE_GROUND_START:
        // The start and end atlases have no underscore after the id, the lasting one has:
        // "magic_1019g_s_0" against "magic_1019_g_0".
        atlasName(atlas, nMagicId, "g_s_0");
        frameName(frame, "g_s_", f);
        up = load(packageUrl(), atlas, frame, false);
        break;
    case TYPE_GROUND_LAST:
        atlasName(atlas, nMagicId, "_g_0");
        frameName(frame, "g_", f);
        up = load(packageUrl(), atlas, frame, false);
        break;
    case TYPE_GROUND_END:
        atlasName(atlas, nMagicId, "g_e_0");
        frameName(frame, "g_e_", f);
        up = load(packageUrl(), atlas, frame, false);
        break;
    case TYPE_LOCK:
        src = source();
        tgt = target();
        if (!src || !tgt) break;
        atlasName(atlas, nMagicId, "");
        frameName(frame, "lock_", f);
        // The scale divides the creatures' distance by the picture's height less 20: a height of
        // 220 and a distance of 400 give 400 / 200 = 2. The test for a positive divisor also rules
        // out a division by zero.
        up = load(packageUrl(), atlas, frame, false);
        // The beam stretches from the source to the target.
        if (up && up->height() - 20 > 0)
            setScaleY(std::hypot(tgt->m_nDrawX - src->m_nDrawX, tgt->m_nDrawY - src->m_nDrawY) / (up->height() - 20));
        break;
    default: break;
    }
    // A missing picture in the middle of the frames leaves the previous one standing, which avoids
    // a flicker; only after the last frame is the image emptied and hidden.
    if (up) {
        placeUpper(up);
    } else if (nCurrFrame >= nMaxFrame) {
        m_ImageBmp->setTexture(nullptr);
        setVisible(false);
    }
    // The lower image follows the same rule but is destroyed at the end; ensureLowerImage makes a
    // new one when an explosion needs it.
    if (down && m_ImageBmpDown) {
        placeLower(down);
    } else if (!down && nCurrFrame >= nMaxFrame && m_ImageBmpDown) {
        m_ImageBmpDown->setTexture(nullptr);
        m_ImageBmpDown->removeFromParent(true);
        m_ImageBmpDown.reset();
    }
}

}  // namespace magicsystem
