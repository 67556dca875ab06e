// The creature's update by time and its motion setup: when an action ends, the next motion, the
// frame advance, step and idle sounds, the step interpolation and the placing of the creature
// and its shadow.
#include <algorithm>
#include <array>
#include <cmath>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "CreatureManager.h"
#include "Game.h"
#include "MsgDefines/AvatarMsgs/AvaterInSightDecreationDecoder.h"
#include "creatures/BaseCreature.h"
#include "creatures/MainPlayer.h"
#include "creatures/monstertalkpanel.h"
#include "gamemap.h"
#include "rt/Clock.h"
#include "rt/Convert.h"
#include "rt/Random.h"
#include "starling/utils/AssetManager.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"

namespace creatures {

namespace {

using E = enumCreature;

// These states carry the creature to another cell: update ends them by m_nWalkTime, and endAction
// then moves the map position to the target cell.
bool isStep(int s) {
    return s == E::STATE_WALK || s == E::STATE_RUN || s == E::STATE_HORSERUN || s == E::STATE_RUSH ||
           s == E::STATE_BACK;
}

// Gives a moment 700 to 900 ms ahead. The sum is made in 64 bits and wrapped back to the timer's
// 32, so it cannot overflow an int.
int stanceUntil(int now) { return rt::toInt32(int64_t{now} + static_cast<int>(700 + rt::mathRandom() * 200)); }

// Frame counts of the motion table are capped, and products of its columns saturate: the table
// is a data file.
constexpr int kMaxFrames = 100;
// Expects a product already made in 64 bits: 50000 * 50000 becomes INT32_MAX instead of a wrapped
// number, and a negative one becomes 0.
int saturated(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, 0, INT32_MAX)); }

}  // namespace

// The main player's getdistance turns the drawn position into the point handed to the sound;
// without a main player the optional stays empty.
void BaseCreature::playSound(const std::string& name, bool force) {
    if (!ui::setting::MsgDef::stUserSettingsEndecoder::settinginfo()->boEfMusic()) return;
    std::optional<starling::geom::Point> around;
    if (const auto& p = Game::_mainPlayer())
        around = p->getdistance(static_cast<int>(m_nDrawX), static_cast<int>(m_nDrawY));
    starling::utils::AssetManager::getme()->PlayEffectSound(name, 0, around, force);
}

// Tells draw to ignore its 70 ms pause. A body image that has no texture yet counts as busy, so a
// standing creature does not wait for its first picture.
bool BaseCreature::isBusyUpdate() const {
    return !m_MsgList.empty() || m_nState != E::STATE_STAND || isMainPlayer() ||
           (m_DressImage && !m_DressImage->texture());
}

// Starts or renews a motion. The frame index goes back to 1 on a change of state alone, so a walk
// that follows a walk runs on from its current frame. The reset comes before setupMotion because a
// creature created dead has its index moved to the last frame there.
void BaseCreature::SetMotionFrame(int nState, bool boCreate) {
    const int now = rt::getTimer();
    if (nState != m_nState) {
        _m_dwFrameIndex = 1;
        mLastUpdateTime = now;
    }
    m_nState = nState;
    m_nMaxFrame = 6;
    setupMotion(nState, boCreate);
    m_boNeedToUpdate = true;
}

// Fills the frame count, the time of each frame and the start stamp of the state. update measures
// the end of the action from that stamp, so a state that moves, hits or casts must set its own one
// here.
void BaseCreature::setupMotion(int nState, bool boCreate) {
    const int now = rt::getTimer();
    const std::optional<stMotionInfo> row = getMotionInfo();
    const stMotionInfo r = row.value_or(stMotionInfo{});
    // A column below 1 counts as not given and takes the default, just as a motion without a row
    // does.
    auto frames = [&](int def, int column) { m_nMaxFrame = row && column >= 1 ? std::min(column, kMaxFrames) : def; };
    auto timeOf = [&](int def, int column) { return row && column >= 1 ? column : def; };
    // The list is sized by m_nMaxFrame, so frames() has to run before fill() in each case below.
    auto fill = [&](int t) { m_nFrameInterval.assign(static_cast<size_t>(std::max(m_nMaxFrame, 0)), t); };
    // The step duration is fixed by the first step of the creature's life.
    auto fixWalkTime = [&] {
        // Zero means not yet fixed. The run columns come first, even for a walk: 6 frames of 80 ms
        // give 480 ms a step. With no row at all it is 100 * 6 = 600 ms.
        if (m_nWalkTime != 0) return;
        if (row && r.runframe >= 1 && r.runtime >= 1) m_nWalkTime = saturated(int64_t{r.runframe} * r.runtime);
        else m_nWalkTime = saturated(int64_t{timeOf(100, r.walktime)} * (row && r.walkframe >= 1 ? r.walkframe : 6));
    };
    switch (nState) {
    case E::STATE_STAND:
        frames(4, r.standframe);
        fill(timeOf(400, r.standtime));
        m_nLastUpdateTime = now;
        break;
    case E::STATE_WALK:
        frames(6, r.walkframe);
        fill(timeOf(100, r.walktime));
        m_nStartMoveTime = now;
        fixWalkTime();
        break;
    case E::STATE_RUN:
    case E::STATE_HORSERUN:
        // Both run columns are needed; if either is below 1 the run is shown with the walk's
        // frames and times.
        if (row && r.runframe >= 1 && r.runtime >= 1) {
            m_nMaxFrame = std::min(r.runframe, kMaxFrames);
            fill(r.runtime);
        } else {
            frames(6, r.walkframe);
            fill(timeOf(100, r.walktime));
        }
        fixWalkTime();
        m_nStartMoveTime = now;
        break;
    case E::STATE_FIGHT: {
        const bool fire = m_nNowHitEffectID == 1004;
        frames(6, fire ? r.fireframe : r.fightframe);
        // Six times in place: a motion setup allocates nothing once the list has its room.
        std::array<int, 6> times = fire ? std::array<int, 6>{r.firetime, r.firetime, r.firetime, r.firetime,
                                                             r.firetime, r.firetime}
                                        : std::array<int, 6>{r.ft1, r.ft2, r.ft3, r.ft4, r.ft5, r.ft6};
        // Each time is checked by itself, so a row with one empty column still keeps its other
        // five.
        for (int& t : times) t = row && t >= 1 ? t : 100;
        m_nFrameInterval.assign(times.begin(), times.end());
        int64_t fight = 0;
        for (int t : times) fight += t;
        // The attack lasts for the sum of the six times, whatever its frame count: six defaults of
        // 100 make 600 ms. With fewer frames the motion loops until then.
        m_nFightTime = saturated(fight);
        m_boNeedToDrawEffect = true;
        m_nEffectDir = _m_nDir;
        m_nStartHitTime = now;
        // The stance is counted from the start of the attack. A 600 ms attack is over before the
        // earliest limit of 700, so a player goes on to STATE_HOLD; one of 900 ms or longer goes
        // straight to STATE_STAND.
        m_nWarModeTime = stanceUntil(now);
        break;
    }
    case E::STATE_MAGIC: {
        // m_AutoRota comes from the row that LoadMagicEffect read last, so the effect has to be
        // loaded before the cast motion is set for the right spell columns to be used.
        const bool second = m_AutoRota != 0;
        frames(6, second ? r.spell2frame : r.spell1frame);
        fill(timeOf(150, second ? r.spell2time : r.spell1time));
        m_nStartMagicTime = now;
        m_nEffectDir = _m_nDir;
        const auto& p = Game::_mainPlayer();
        // The flag is used up by the first cast set up while it is raised, and that cast leaves
        // the stance time as it was.
        if (p && p->m_boIsUpLevel) p->m_boIsUpLevel = false;
        else m_nWarModeTime = stanceUntil(now);
        break;
    }
    case E::STATE_BEATEN:
        frames(2, r.beatenframe);
        fill(timeOf(200, r.beatentime));
        m_nLastHitTime = now;
        break;
    case E::STATE_DIE:
        frames(3, r.dieframe);
        fill(timeOf(200, r.dietime));
        // A creature that is already dead when it is created starts on the last frame, without
        // showing the fall.
        if (boCreate) {
            _m_dwFrameIndex = m_nMaxFrame;
            mLastUpdateTime = now;
        }
        // Death sets the health to 0 through the setters and passes the other three values on
        // unchanged. The tint goes back to normal below, as no later motion would clear it.
        HealthChange(0, _m_nMaxHp, _m_nMp, _m_nMaxMp);
        if (m_DressImage && m_DressImage->color() != E::NORMALSTATE) m_DressImage->setColor(E::NORMALSTATE);
        break;
    case E::STATE_RUSH:
        frames(4, r.rushframe);
        // Two defaults: 120 ms when the row exists but gives no rush time, 100 ms when there is no
        // row.
        fill(row ? (r.rushtime >= 1 ? r.rushtime : 120) : 100);
        m_nStartMoveTime = now;
        m_nWarModeTime = stanceUntil(now);
        fixWalkTime();
        break;
    case E::STATE_BACK:
        frames(3, r.backframe);
        fill(timeOf(160, r.backtime));
        m_nStartMoveTime = now;
        fixWalkTime();
        break;
    case E::STATE_HOLD:
        frames(3, r.holdframe);
        fill(row && r.holdframe >= 1 ? r.holdtime : 200);
        m_nLastUpdateTime = now;
        break;
    // The frame count is the 6 that SetMotionFrame put in beforehand, while the list may have
    // another length; update clamps its index for that.
    default:
        // STATE_crit and the states above 11 keep the frame times they had.
        break;
    }

    const bool playerLike = isPlayer() || isMonsterPlayer();
    const std::string obj = "sound_obj_" + std::to_string(m_nAudioAudioId);
    // The weapon sound depends on the hit effect and is played at every such attack, unlike the
    // creature's own cry below, which comes in about three attacks or casts of ten.
    if (nState == E::STATE_FIGHT && playerLike) {
        switch (m_nNowHitEffectID) {
        case 1000: playSound("sound_obj_0_fight_0", false); break;
        case 1001: playSound("sound_obj_0_fight_2", false); break;
        case 1003: playSound("sound_obj_0_fight_5", false); break;
        case 1004:
        case 1005: playSound("sound_obj_0_fight_3", false); break;
        default: break;
        }
    }
    if ((nState == E::STATE_FIGHT || nState == E::STATE_MAGIC) && m_nAudioAudioId != 0 && rt::mathRandom() < 0.3)
        playSound(obj + "_fight", false);
    // LoadMagicEffect leaves -1 here when the spell has no row, which keeps the cast silent.
    if (nState == E::STATE_MAGIC && m_nStartSoundId >= 0)
        playSound("sound_magic_" + std::to_string(m_nStartSoundId) + "_start", false);
    if (nState == E::STATE_BEATEN && m_nAudioAudioId != 0 && rt::mathRandom() < 0.3) playSound(obj + "_beaten", false);
    if (nState == E::STATE_DIE && m_nAudioAudioId != 0) playSound(obj + "_die", false);
}

// Only hints to the processor's cache; no state changes. The images are still tested first,
// because texture() is called on the object itself.
void BaseCreature::prefetchParts() const {
    prefetchObject(m_shadowImage.get(), kPlacedBytes);
    if (m_shadowImage) __builtin_prefetch(&m_shadowImage->texture());
    prefetchObject(_m_NameTF.get(), kPlacedBytes);
    if (m_DressImage) __builtin_prefetch(&m_DressImage->texture());
    if (!m_nFrameInterval.empty()) __builtin_prefetch(m_nFrameInterval.data());
}

// One step of the creature's clock. The order matters: the action may end and start another
// motion, then the effects and the frame advance, and last the offset is worked out from whichever
// motion is now running.
void BaseCreature::update(uint32_t nTime) {
    if (isDisposed()) return;
    // Holds the creature until the return: removing it or ending its action may drop the last
    // other reference while this method still runs.
    const auto keep = weak_from_this().lock();
    const auto& p = Game::_mainPlayer();
    const bool own = p && p.get() == this;

    // Ten cells on either axis is too far: with the player at 50, a creature bound for 60 goes and
    // one bound for 59 stays. The removal takes the same message that RemoveCreature expects, and
    // nothing of the creature is touched after it.
    if (p && !own && !ui::lua::LuaScript::IsWatingXFX &&
        (std::abs(_m_nNewMapX - p->m_nNewMapX()) >= 10 || std::abs(_m_nNewMapY - p->m_nNewMapY()) >= 10)) {
        auto leave = network::StructBase::getMsg<MsgDefines::AvatarMsgs::AvaterInSightDecreationDecoder>();
        leave->SetValue("dwTmpId", rt::Value(static_cast<double>(tmpIdOf(m_szTmpID))));
        CreatureManager::RemoveCreature(leave);
        return;
    }
    m_BusyTestTime = static_cast<int>(nTime);

    int iv = 0;
    if (!m_nFrameInterval.empty()) {
        // An index past the list (an attack has six times, its frames may be more) takes the last.
        const size_t i = static_cast<size_t>(std::clamp(_m_dwFrameIndex - 1, 0, static_cast<int>(m_nFrameInterval.size()) - 1));
        iv = m_nFrameInterval[i];
    }
    const bool continuedStep = (mmState == E::STATE_WALK || mmState == E::STATE_RUN) && mmState == m_nState;
    // Waiting messages hurry the motion: a stand of 4 frames at 400 ms ends after 4 * 133 = 532 ms
    // instead of 1600. Steps and attacks keep their length, as they end by their own durations,
    // and just their frames turn faster.
    if (!m_MsgList.empty() && !isPet() && !continuedStep) iv /= 3;
    // Stored after the test above, which needs the state of the previous update.
    mmState = m_nState;
    // An interval of 2 divided by 3 is 0, which would let the frame advance pass with no time gone
    // by; 1 is the least.
    const int t = std::max(iv, 1);
    // The frame's clock and the starts are getTimer() readings: their spans are taken across the
    // wrap.
    const int32_t now = rt::toInt32(nTime);
    const auto span = [now](int64_t since) -> int64_t { return rt::timerSpan(rt::toInt32(since), now); };

    // Standing and holding end after each full loop, which brings a creature at rest back to
    // endAction and its queue. A dead one ends at every update, so its packages are still handled
    // though no new motion starts.
    bool ended = false;
    if (isStep(m_nState)) ended = span(m_nStartMoveTime) >= m_nWalkTime;
    else if (m_nState == E::STATE_FIGHT) ended = span(m_nStartHitTime) >= m_nFightTime;
    else if (m_nState == E::STATE_MAGIC) ended = span(m_nStartMagicTime) >= int64_t{t} * m_nMaxFrame;
    else if (m_nState == E::STATE_DIE) ended = true;
    else ended = span(m_nLastUpdateTime) >= int64_t{t} * m_nMaxFrame;
    if (ended) {
        endAction(nTime);
        if (isDisposed()) return;
    }

    // The body effect.
    if (m_nEffectDelay != 0 && m_nEffectFrame != 0 && m_nEffectId != 0) {
        // Time picks the frame, so a late update skips pictures. With a delay of 90 and 6 frames,
        // 0 ms gives 1, 200 ms gives 3, and 541 ms gives 7, which is past the end and clears the
        // effect.
        int f = std::max<int64_t>(1, static_cast<int64_t>(std::ceil(double(span(m_nEffectUpdateTime)) / m_nEffectDelay)));
        if (f > m_nEffectFrame) {
            m_nEffectUpdateTime = nTime;
            m_nEffectFrameIndex = 0;
            m_nEffectDelay = 0;
            m_nEffectFrame = 0;
            m_nEmptyFrame = 0;
            m_nEffectId = 0;
            clearCastEffect();
            f = 1;
        }
        m_boNeedToDrawEffect = m_nEffectId != 0 && f != m_nEffectFrameIndex;
        if (m_boNeedToDrawEffect) m_nEffectFrameIndex = f;
    }

    advanceLastEffects(nTime);

    // The frame advance: the motion loops; a dying creature stays on its last frame.
    if (span(mLastUpdateTime) >= t) {
        // One frame for each update at most: a long pause slows the motion instead of skipping
        // frames.
        mLastUpdateTime = static_cast<int>(nTime);
        ++_m_dwFrameIndex;
        // Set before the wrap test, so that a dead creature does not fall back to frame 1.
        if (m_nState == E::STATE_DIE) _m_dwFrameIndex = m_nMaxFrame;
        if (_m_dwFrameIndex > m_nMaxFrame) {
            m_nLastUpdateTime = static_cast<int>(nTime);
            _m_dwFrameIndex = 1;
        }
        m_boNeedToUpdate = true;
        m_boNeedToDrawEffect = true;
    }

    // Step and idle sounds.
    const bool sounding = m_nState == E::STATE_STAND || m_nState == E::STATE_WALK || m_nState == E::STATE_RUN ||
                          m_nState == E::STATE_FIGHT || m_nState == E::STATE_MAGIC || m_nState == E::STATE_RUSH ||
                          m_nState == E::STATE_BACK || m_nState == E::STATE_HORSERUN;
    if (sounding && (m_boNeedToUpdate || m_nState == E::STATE_BACK)) {
        const std::string obj = "sound_obj_" + std::to_string(m_nAudioAudioId);
        // A run sounds once a loop, on its last frame; a walk of 6 frames sounds twice, on 3 and
        // 6.
        const bool footstep = (m_nState == E::STATE_RUN && _m_dwFrameIndex == m_nMaxFrame) ||
                              (m_nState == E::STATE_WALK &&
                               (_m_dwFrameIndex == m_nMaxFrame / 2 || _m_dwFrameIndex == m_nMaxFrame));
        if (footstep && m_nAudioAudioId != 0) playSound(obj + "_walk", true);
        // One chance in a hundred each time, and then at least 10 seconds since the last one. The
        // unsigned difference stays right when the timer wraps.
        if (m_nState == E::STATE_STAND && m_nAudioAudioId != 0 && static_cast<int>(rt::mathRandom() * 100) == 5) {
            const auto clock = static_cast<uint32_t>(rt::getTimer());
            if (clock - m_bIsSTANDTime >= 10000) {
                m_bIsSTANDTime = clock;
                playSound(obj + "_stand", true);
            }
        }
        m_boNeedToUpdate = true;
    }

    // The step interpolation.
    const int reach = m_nState == E::STATE_HORSERUN || m_nState == E::STATE_RUSH ? 3 : 1;
    bool stepping = m_nState == E::STATE_WALK || m_nState == E::STATE_RUN || m_nState == E::STATE_HORSERUN ||
                    m_nState == E::STATE_BACK;
    if (m_nState == E::STATE_RUSH) {
        m_nWarroirApl += 0.1;
        stepping = true;
    }
    if (stepping) {
        const double s = m_boSpeedUP ? 1.1 : 1;
        // The share of the step already done. Without a step duration it counts as complete, which
        // also avoids dividing by zero.
        const double part = m_nWalkTime > 0 ? double(span(m_nStartMoveTime)) / m_nWalkTime : 1;
        auto offset = [&](int from, int to, int cell) {
            // The offset stops at the full reach, so a late update cannot overshoot the target. At
            // 300 of 600 ms a walk is half a cell along, or 0.55 with the speed-up, and a horse
            // run one and a half cells.
            const double d = rt::mathRound(std::min(std::abs(double(reach * cell)), std::abs(reach * part * s * cell)));
            return to < from ? -d : d;
        };
        if (m_nMapX != _m_nNewMapX) m_nOffsetX = offset(m_nMapX, _m_nNewMapX, W);
        if (m_nMapY != _m_nNewMapY) m_nOffsetY = offset(m_nMapY, _m_nNewMapY, H);
    }

    // The middle of the old cell plus the offset, raised by kLift. The map position does not
    // change during a step; endAction does that.
    m_nDrawX = m_nOffsetX + m_nMapX * W + W / 2;
    m_nDrawY = m_nOffsetY + m_nMapY * H + H / 2 - kLift;
    if (x() != m_nDrawX) setX(m_nDrawX);
    if (y() != m_nDrawY) setY(m_nDrawY);

    if (m_shadowImage && m_shadowImage->texture() && m_shadowImage->parent()) {
        double sx = 0, sy = 0;
        // Players and NPCs keep the shadow a fixed 20 above the draw point. For the others it is
        // centred by its scaled size and lowered by 20: a height of 60 puts its top 10 above the
        // point.
        if (isPlayer() || isNPC()) {
            sx = m_nDrawX - m_shadowImage->width() / 2;
            sy = m_nDrawY - 20;
        } else {
            const auto& tex = m_shadowImage->texture();
            sx = m_nDrawX - tex->width() * m_shadowImage->scaleX() / 2;
            sy = m_nDrawY - tex->height() * m_shadowImage->scaleY() / 2 + 20;
        }
        if (m_shadowImage->x() != sx) m_shadowImage->setX(sx);
        if (m_shadowImage->y() != sy) m_shadowImage->setY(sy);
    }
    nameLocation();
    setgodequip();
}

// Commits the finished action and picks what follows: hold, another swing or stand. The queue is
// read after that choice, so a motion started from it is not overwritten.
void BaseCreature::endAction(uint32_t nTime) {
    const auto& p = Game::_mainPlayer();
    const bool own = p && p.get() == this;
    if (m_nState == E::STATE_RUN) m_boBeginRun = !m_boBeginRun;
    // The main player's lock stays on after an attack or a cast; the other endings release it.
    if (own && m_nState != E::STATE_FIGHT && m_nState != E::STATE_MAGIC && m_nState != E::STATE_crit) p->m_boLock = false;
    // Zeroed together with the move to the new cell. Either one without the other would make the
    // picture jump by the length of the step.
    m_nOffsetX = m_nOffsetY = 0;
    const auto map = gamemap::ins();
    if (isStep(m_nState)) {
        m_nMapX = _m_nNewMapX;
        // A change of row alone files the creature anew in the map's draw list: it is taken out
        // while m_nMapY still holds the old row and put back with the new one.
        if (m_nMapY != _m_nNewMapY) {
            const auto self = std::static_pointer_cast<BaseCreature>(weak_from_this().lock());
            if (map && self) map->RemoveDrawCreature(self);
            m_nMapY = _m_nNewMapY;
            if (map && self) map->AddDrawCreature(self);
        }
        if (own) {
            if (auto hud = ui::control::instance(); hud && map) hud->setMapLocation(map->m_szMapName, m_nMapX, m_nMapY);
        }
        if (m_nState == E::STATE_RUSH) m_nWarroirApl = 0;
    }
    if (m_nState != E::STATE_DIE) {
        if (static_cast<int64_t>(nTime) < m_nWarModeTime && (isPlayer() || isMonsterPlayer())) {
            SetMotionFrame(E::STATE_HOLD);
        } else {
            // On this map the swing repeats by itself. The lock is released by hand, since the
            // test above keeps it after an attack.
            if (own && p->m_boIsMinging() && map && map->m_nMapID == 1202) {
                SetMotionFrame(E::STATE_FIGHT);
                p->m_boLock = false;
            } else {
                if (m_nState == E::STATE_RUSH) m_nWarroirApl = 0;
                SetMotionFrame(E::STATE_STAND);
            }
            processMsg();
        }
    }
    ProcessPackage();
    if (isDisposed()) return;
    // Read after the position was committed, so it is the new cell that decides on half opacity.
    // Without a map the flags are 0.
    const int flags = map ? map->getmapcell(m_nMapX, m_nMapY) : 0;
    setAlpha((flags & 0x10) != 0 || m_boTranspare ? 0.5 : 1);
}

void BaseCreature::draw() {
    if (isDisposed()) return;
    const auto now = static_cast<uint32_t>(rt::getTimer());
    // A creature at rest is redrawn when more than 70 ms have passed; a busy one at each call.
    if (!isBusyUpdate() && now - mLastDrawTime <= 70) return;
    mLastDrawTime = now;
    setSelctImg();
    if (isMonster() || isMonsterPlayer()) {
        // The flag means that a bubble could not be placed for want of a body picture. Until that
        // picture is there no new talk is tried.
        if (!m_bTalkRepaint) {
            setNpctalkImg();
        } else if (m_cTalkpanel && m_DressImage && m_DressImage->texture()) {
            placeTalkPanel();
            m_bTalkRepaint = false;
        }
    }
    if (m_DressImage && !m_DressImage->texture() && m_nState == E::STATE_DIE) m_boNeedToUpdate = true;
}

void BaseCreature::HealthChange(int nowhp, int maxhp, int nowmp, int maxmp) {
    // The limits go in before the current values, so the setter of a value already finds its new
    // limit.
    set_m_nMaxHp(maxhp);
    set_m_nHp(nowhp);
    set_m_nMaxMp(maxmp);
    set_m_nMp(nowmp);
}

}  // namespace creatures
