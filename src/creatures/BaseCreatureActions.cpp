// The creature's message queue and the actions it plays from the server's messages: steps,
// attacks and spells, hits, deaths and revivals, spell effects, and the attack request.
#include <cmath>

#include "CreatureManager.h"
#include "network/FieldName.h"
#include "Game.h"
#include "MsgDefines/AvatarMsgs/AvaterBeatenDecoder.h"
#include "MsgDefines/AvatarMsgs/AvaterMoveDecoder.h"
#include "MsgDefines/AvatarMsgs/AvatorMagicDecoder.h"
#include "MsgDefines/AvatarMsgs/AvatorMagicEncoder.h"
#include "MsgDefines/AvatarMsgs/AvatorSpellDecoder.h"
#include "MsgDefines/AvatarMsgs/CretLifestateChangeDecoder.h"
#include "creatures/BaseCreature.h"
#include "creatures/MainPlayer.h"
#include "gamemap.h"
#include "magicsystem/MagicManager.h"
#include "rt/Clock.h"
#include "rt/Convert.h"
#include "rt/Log.h"
#include "starling/utils/BdfManager.h"
#include "ui/control.h"
#include "ui/minimap/minimapDialog.h"
#include "ui/randomStar/randomStarDialog.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace creatures {

using namespace MsgDefines::AvatarMsgs;

namespace {

// Both ends are included. OnMagic tests the same range but leaves out 1005, so this helper cannot
// stand in for that test.
bool isPlainAttackSpell(int id) { return id >= 1000 && id <= 1008; }

// The panel is redrawn only while it is visible and shows this very creature. The comparison is by
// object identity, not by id, so handlers can call this for any creature at little cost.
void refreshTargetPanel(const BaseCreature* c) {
    auto hud = ui::control::instance();
    if (hud && hud->m_cTargetPanel->isVisible() && ui::control::Target().get() == c) hud->UpTargetdate();
}

// Shows the current cell, m_nMapX and m_nMapY, and not the step target held in _m_nNewMapX and
// _m_nNewMapY. Does nothing while the HUD or the map is absent.
void showLocation(const BaseCreature& c) {
    auto hud = ui::control::instance();
    auto map = gamemap::ins();
    if (hud && map) hud->setMapLocation(map->m_szMapName, c.m_nMapX, c.m_nMapY);
}

}  // namespace

// Appends the message and at once tries to play one. If the creature is busy, the message stays
// queued until a later ProcessPackage call finds it ready, so arrival order is kept.
void BaseCreature::pushDelayMsg(const std::shared_ptr<network::Struct>& cmd) {
    if (!cmd || isDisposed()) return;
    // Plain attack spells never enter the queue: id 1003 is cleared and dropped here, while 1009
    // is queued like other messages.
    if (auto spell = std::dynamic_pointer_cast<AvatorSpellDecoder>(cmd);
        spell && isPlainAttackSpell(spell->GetInt("nMagicId"))) {
        spell->Clear();
        return;
    }
    m_MsgList.push_back(cmd);
    ProcessPackage();
}

// Plays at most one message per call, from the front of the queue. When ready, the creature takes
// whatever is there; when busy, only a move at the front may go ahead. A hit in front of a move
// therefore holds that move back as well.
void BaseCreature::ProcessPackage() {
    if (m_MsgList.empty() || isDisposed()) return;
    // The beaten state counts as ready, so a creature under steady attack still works through its
    // queue instead of waiting for each flinch to end.
    const bool ready = m_nState == enumCreature::STATE_STAND || m_nState == enumCreature::STATE_HOLD ||
                       m_nState == enumCreature::STATE_BEATEN;
    // The shared pointer is copied, because pop_front destroys the queue's own reference while the
    // handler still needs the message.
    std::shared_ptr<network::Struct> m = m_MsgList.front();
    if (ready) {
        m_MsgList.pop_front();
        if (auto life = std::dynamic_pointer_cast<CretLifestateChangeDecoder>(m)) {
            OnLifeState(life);
        } else if (auto move = std::dynamic_pointer_cast<AvaterMoveDecoder>(m)) {
            OnMove(move);
        } else if (auto hit = std::dynamic_pointer_cast<AvaterBeatenDecoder>(m)) {
            OnBeaten(hit);
        } else if (auto magic = std::dynamic_pointer_cast<AvatorMagicDecoder>(m)) {
            OnMagic(magic);
        } else if (!m->isCleared()) {
            // A message with no handler in this chain is emptied and dropped, so that it cannot
            // block the ones behind it.
            m->Clear();
        }
        return;
    }
    // Busy from here on. Anything but a move stays at the front untouched and is looked at again
    // on the next call.
    auto move = std::dynamic_pointer_cast<AvaterMoveDecoder>(m);
    if (!move) return;
    // A step waits while the creature is close to the drawing point of its step target; farther
    // off, the running step is cut short and the next one starts at once.
    const double tx = _m_nNewMapX * W + W / 2, ty = _m_nNewMapY * H + H / 2 - kLift;
    // The distance is cut to whole pixels before the comparison, so 12.9 counts as 12.
    const int d = static_cast<int>(std::hypot(x() - tx, y() - ty));
    // The limit is 14 for a diagonal step, 12 for a sideways one and 8 for an upright one. At
    // distance 12 a sideways step is cut short, since 12 is not below 12, while a diagonal step
    // still waits.
    const int threshold = _m_nNewMapX != m_nMapX && _m_nNewMapY != m_nMapY ? 14 : _m_nNewMapX != m_nMapX ? 12 : 8;
    if (d < threshold) return;
    // The running step is now completed by hand: offsets are zeroed, the step target becomes the
    // current cell and the creature is placed on that cell's drawing point. All this must precede
    // OnMove, which overwrites the step target with the next one.
    m_MsgList.pop_front();
    m_nOffsetX = m_nOffsetY = 0;
    // lock() gives a null pointer instead of throwing when no shared owner exists, so the map
    // calls below test self as well as map.
    const auto self = std::static_pointer_cast<BaseCreature>(weak_from_this().lock());
    const auto map = gamemap::ins();
    m_nMapX = _m_nNewMapX;
    if (m_nMapY != _m_nNewMapY) {
        // The row follows the cell row, so that the creature can be taken off it later.
        if (map && self) map->RemoveDrawCreature(self);
        m_nMapY = _m_nNewMapY;
        if (map && self) map->AddDrawCreature(self);
    }
    m_nDrawX = rt::mathRound(m_nMapX * W + W / 2.0);
    m_nDrawY = m_nMapY * H + H / 2 - kLift;
    if (x() != m_nDrawX) setX(m_nDrawX);
    if (y() != m_nDrawY) setY(m_nDrawY);
    OnMove(move);
}

// With error code 0 the server's cell becomes the step target and the motion walks the creature
// there. With any other code the creature is put on the server's cell at once and stands. Both
// paths hand cmd back to the message pool, so a caller must not read it afterwards.
void BaseCreature::OnMove(const std::shared_ptr<AvaterMoveDecoder>& cmd) {
    static const network::FieldName kMoveerrorcode("moveerrorcode");
    static const network::FieldName kDir("dir");
    static const network::FieldName kBtMoveType("btMoveType");
    static const network::FieldName kBtmovesetp("btmovesetp");
    static const network::FieldName kNcurx("ncurx");
    static const network::FieldName kNcury("ncury");
    if (!cmd || cmd->isCleared()) return;
    const int error = cmd->GetInt(kMoveerrorcode);
    const int dir = cmd->GetInt(kDir);
    const int type = cmd->GetInt(kBtMoveType);
    const int step = cmd->GetInt(kBtmovesetp);
    const int cx = cmd->location->GetInt(kNcurx), cy = cmd->location->GetInt(kNcury);
    const bool own = isMainPlayer();
    if (error == 0) {
        set_m_nNewMapX(cx);
        set_m_nNewMapY(cy);
        if (own) showLocation(*this);
        switch (type) {
        case 0:
            // For the main player a walk, like a run in case 3, updates only the step target;
            // facing and motion are left as they are. Rush and push-back, cases 1 and 2, are
            // played for the main player too.
            if (!own) {
                set_m_nDir(dir);
                // A step count of 0 is a turn on the spot: the direction changes but no walk
                // starts.
                if (step != 0) SetMotionFrame(enumCreature::STATE_WALK);
            }
            break;
        case 1:
            set_m_nDir(dir);
            m_nWarroirApl = 0;
            SetMotionFrame(enumCreature::STATE_RUSH);
            break;
        case 2:
            set_m_nDir(dir);
            SetMotionFrame(enumCreature::STATE_BACK);
            break;
        case 3:
            if (!own) {
                set_m_nDir(dir);
                SetMotionFrame(enumCreature::STATE_RUN);
            }
            break;
        default: break;
        }
        network::StructBase::putMsg(cmd);
        return;
    }
    rt::trace("走路失败", step, m_nMapX, m_nMapY, dir, error, cx, cy);
    set_m_nDir(dir);
    const auto self = std::static_pointer_cast<BaseCreature>(weak_from_this().lock());
    const auto map = gamemap::ins();
    // The creature must leave its draw row while m_nMapY still holds the old row, and join again
    // only after the new cell is set.
    if (map && self) map->RemoveDrawCreature(self);
    m_nMapX = cx;
    m_nMapY = cy;
    if (map && self) map->AddDrawCreature(self);
    // The step target is set to the same cell, so no remainder of the refused step is left for
    // ProcessPackage to measure against.
    set_m_nNewMapX(cx);
    set_m_nNewMapY(cy);
    if (own) {
        // The main player's cell may have jumped, so both map flags are raised to have the ground
        // drawn anew.
        if (map) map->m_boNeedToDraw = map->m_boRedrawAll = true;
        showLocation(*this);
    }
    SetMotionFrame(enumCreature::STATE_STAND);
    network::StructBase::putMsg(cmd);
}

// Turns the caster and picks its motion; the effect in flight is created separately, in OnSpell.
// Id 1064 changes nothing on the creature and is only returned to the pool.
void BaseCreature::OnMagic(const std::shared_ptr<AvatorMagicDecoder>& cmd) {
    static const network::FieldName kNMagicId("nMagicId");
    static const network::FieldName kBtDirect("btDirect");
    if (!cmd || cmd->isCleared()) return;
    const int id = cmd->GetInt(kNMagicId);
    if (id != 1064) {
        if (isPlayer() || isMonsterPlayer() || isMonster() || isPet()) LoadMagicEffect(id);
        set_m_nDir(cmd->GetInt(kBtDirect));
        // Ids 1000 to 1008 without 1005, plus 1096 and 1097, swing the weapon and record the id
        // for the hit effect. Id 1 swings too but leaves m_nNowHitEffectID alone. The rest, 1005
        // among them, use the casting motion: 1003 gives FIGHT, 1005 gives MAGIC.
        if ((id >= 1000 && id <= 1008 && id != 1005) || id == 1096 || id == 1097) {
            m_nNowHitEffectID = id;
            SetMotionFrame(enumCreature::STATE_FIGHT);
        } else if (id == 1) {
            SetMotionFrame(enumCreature::STATE_FIGHT);
        } else {
            SetMotionFrame(enumCreature::STATE_MAGIC);
        }
    }
    network::StructBase::putMsg(cmd);
}

// Applies the new health, shows the number, then plays the flinch. Damage type 2 skips the health
// update and the return-to-city check but still shows its number and may still cause a flinch.
void BaseCreature::OnBeaten(const std::shared_ptr<AvaterBeatenDecoder>& cmd) {
    static const network::FieldName kNDamageType("nDamageType");
    static const network::FieldName kNHp("nHp");
    static const network::FieldName kNMaxhp("nMaxhp");
    static const network::FieldName kNpower("npower");
    static const network::FieldName kDwAcTmpID("dwAcTmpID");
    static const network::FieldName kWdMagicID("wdMagicID");
    if (!cmd || cmd->isCleared()) return;
    const int type = cmd->GetInt(kNDamageType);
    const bool own = isMainPlayer();
    if (type != 2) {
        // The message carries health only, so the present mana values are passed back in
        // unchanged.
        HealthChange(cmd->GetInt(kNHp), cmd->GetInt(kNMaxhp), _m_nMp, _m_nMaxMp);
        if (own) {
            if (auto hud = ui::control::instance()) hud->setHpMpValue(_m_nHp, _m_nMaxHp, _m_nMp, _m_nMaxMp, false);
            Game::_mainPlayer()->AutoReturnCity();
        }
    }
    // The power is negated for display: a hit of 35 is shown as -35.
    const int amount = static_cast<int>(-static_cast<double>(cmd->GetInt(kNpower)));
    const std::string attacker = tmpIdText(cmd->GetUint(kDwAcTmpID));
    const auto& p = Game::_mainPlayer();
    const bool byOwn = p && attacker == p->szTmpID();
    // Numbers are thinned out when many hits land together: less than 100 timer units after
    // m_lastHealthChangeTime, one is shown only if the main player dealt or took the hit. With a
    // last change at 5000, a hit at 5060 between two others shows no number, though its health
    // change was applied above.
    if (static_cast<uint32_t>(rt::getTimer()) - m_lastHealthChangeTime >= 100 || byOwn || own)
        HealthShowChange(amount, attacker, type, cmd->GetInt(kWdMagicID));
    // A flinch starts only from standing or holding, so it never cuts off a step or an attack, and
    // a second hit during a flinch does not restart it.
    if (m_nState == enumCreature::STATE_STAND || m_nState == enumCreature::STATE_HOLD)
        SetMotionFrame(enumCreature::STATE_BEATEN);
    refreshTargetPanel(this);
    cmd->Clear();
}

// Life state 1 is death; any other value puts the creature back on its feet. It is off its draw
// row during the change, so each path has to reach AddDrawCreature at the end, or the creature
// would vanish from the map's rows.
void BaseCreature::OnLifeState(const std::shared_ptr<CretLifestateChangeDecoder>& cmd) {
    static const network::FieldName kCurLifeState("curLifeState");
    if (!cmd || cmd->isCleared()) return;
    const auto self = std::static_pointer_cast<BaseCreature>(weak_from_this().lock());
    const auto map = gamemap::ins();
    if (map && self) map->RemoveDrawCreature(self);
    if (cmd->GetInt(kCurLifeState) == 1) {
        SetMotionFrame(enumCreature::STATE_DIE);
        // Health goes to 0 while the maximum and the mana values are kept.
        HealthChange(0, _m_nMaxHp, _m_nMp, _m_nMaxMp);
        if (const auto& p = Game::_mainPlayer()) {
            // If the main player was aiming at this creature, the target id and the target pointer
            // are dropped together, so that the two cannot disagree.
            if (p->m_szTargetTmpID == m_szTmpID) {
                p->m_szTargetTmpID.clear();
                p->set_m_pHitTarget(nullptr);
            }
            // The main player itself has died: auto attack, auto quest, auto road, star targeting
            // and the marked route are all ended, so that none of them goes on steering a dead
            // character.
            if (p.get() == this) {
                if (p->m_boAutoAttack()) {
                    p->m_sFindMonster->clear();
                    p->set_m_boAutoAttack(false);
                }
                p->m_boAutoQuest = false;
                if (ui::minimap::minimapDialog::m_bGotofly) ui::minimap::minimapDialog::m_bGotofly = false;
                p->stopSutoAttack(true);
                if (p->m_boAutoRoad) p->m_boAutoRoad = false;
                p->ClickSTOP();
                if (ui::randomStar::randomStarDialog::m_boAutoTarget)
                    ui::randomStar::randomStarDialog::m_boAutoTarget = false;
                if (map) map->ClearMapRoadPoint();
            }
        }
        refreshTargetPanel(this);
    } else {
        // Reviving changes only the motion; health is not touched here.
        SetMotionFrame(enumCreature::STATE_STAND);
    }
    if (map && self) map->AddDrawCreature(self);
    cmd->Clear();
}

// Creates the effect from this creature's drawing point towards the target. The message is neither
// cleared nor returned to the pool here, so it remains the caller's to release.
void BaseCreature::OnSpell(const std::shared_ptr<AvatorSpellDecoder>& cmd) {
    static const network::FieldName kNMagicId("nMagicId");
    static const network::FieldName kBtDir("btDir");
    static const network::FieldName kDwTargetId("dwTargetId");
    static const network::FieldName kNX("nX");
    static const network::FieldName kNY("nY");
    static const network::FieldName kDwActionTick("dwActionTick");
    if (!cmd || cmd->isCleared()) return;
    const int id = cmd->GetInt(kNMagicId);
    const int dir = cmd->GetInt(kBtDir);
    // A direction of -1 means keep the present facing; the value is still passed on to the effect.
    if (dir != -1) set_m_nDir(dir);
    const std::string target = tmpIdText(cmd->GetUint(kDwTargetId));
    const int nx = cmd->GetInt(kNX), ny = cmd->GetInt(kNY);
    const auto& magic = magicsystem::MagicManager::getme();
    std::shared_ptr<magicsystem::stMagicInfo> effect;
    // The lock effect has both of its ends raised by 58 pixels: a target y of 300 becomes 242.
    if (id == 9999) {
        effect = magic->CreateLockMagic(9999, m_szTmpID, target, nx, ny - 58, static_cast<int>(m_nDrawX),
                                        static_cast<int>(m_nDrawY - 58), dir);
    } else {
        effect = magic->CreateMagic(id, m_szTmpID, target, nx, ny, static_cast<int>(m_nDrawX),
                                    static_cast<int>(m_nDrawY), dir);
        if (effect && id >= 21000 && id <= 21100) effect->boFabao = true;
    }
    if (!effect) return;
    const int tick = cmd->GetInt(kDwActionTick);
    effect->m_DefineDelay = tick;
    // A tick up to 49999 is kept as the delay and counted from now; a larger one sets both delay
    // and start time to 0. So 600 gives delay 600 from the current timer, and 50000 gives 0 and 0.
    if (tick > 49999) {
        effect->m_DefineDelay = 0;
        effect->m_DefineStartTime = 0;
    } else {
        effect->m_DefineStartTime = rt::getTimer();
    }
}

// Warns about the main player's attack mode where needed, then fills a pooled request and sends
// it. Id 1 is refused outright. The cell sent depends on the target or, without one, on the spell
// id.
void BaseCreature::sendfight(int nId, const std::shared_ptr<BaseCreature>& Target, bool boSkill, int nHitMagicId) {
    if (nId == 1) return;
    const auto& p = Game::_mainPlayer();
    if (nId != 3003 && nId != 3004 && p) {
        // The warning looks at the main player's current hit target, not at the Target argument.
        const auto hit = p->m_pHitTarget();
        if (hit && hit->isPlayer()) {
            int warning = 0;
            if (p->m_nPKModel == enumCreature::PKMODEL_GUILDMODE && hit->getGuildID() == p->m_nGuildID) {
                // Group 0 means no group, hence the extra test below: two players without a group
                // do not count as team mates.
                warning = 215;
            } else if (p->m_nPKModel == enumCreature::PKMODEL_TEAMMODE && hit->getGroupID() != 0 &&
                       hit->getGroupID() == p->m_nGroupID) {
                warning = 216;
            } else if (p->m_nPKModel == enumCreature::PKMODEL_PEACEMODE) {
                warning = 217;
            }
            // The warning is only a text on screen; the request is still built and sent after it.
            if (warning != 0)
                ui::tipmsg::setServerGlobalStringMsg(starling::utils::BdfManager::globalText("system", warning), 6);
        }
    }
    // Id 10000 gets as far as the warning and sends nothing.
    if (nId == 10000) return;
    auto m = network::StructBase::getMsg<AvatorMagicEncoder>();
    // A pooled request keeps the values of its last use: every field is written afresh.
    for (const char* f : {"dwTempId", "nMagicId", "nHitMagicId", "dwTargetId", "nX", "nY"}) m->SetValue(f, rt::Value(0));
    m->SetValue("dwTempId", rt::Value(static_cast<double>(tmpIdOf(m_szTmpID))));
    // Ids from 1001 up, except 1002, go out as plain attack 1000 with the real choice in
    // nHitMagicId, unless boSkill is set. Id 1003 with hit id 7 is sent as 1000 and 7; with
    // boSkill it is sent as 1003 and 0.
    if (nId >= 1001 && !boSkill && nId != 1002) {
        m->SetValue("nMagicId", rt::Value(1000));
        m->SetValue("nHitMagicId", rt::Value(nHitMagicId));
        m_nLastHitId = 1000;
    } else {
        m->SetValue("nMagicId", rt::Value(nId));
        m_nLastHitId = nId;
    }
    std::optional<starling::geom::Point> cell;
    if (Target) {
        m->SetValue("dwTargetId", rt::Value(static_cast<double>(tmpIdOf(Target->szTmpID()))));
        // Aims at the cell the target is stepping to, not the one it is leaving.
        cell = starling::geom::Point(Target->m_nNewMapX(), Target->m_nNewMapY());
        if (nId == 3004) rt::trace("sendfight", Target->m_nNewMapX(), Target->m_nNewMapY());
    } else if (nId == 3004 || nId == 3005) {
        if (p) cell = p->GetFrontTitle(_m_nDir, 1);
    } else if (nId == 1002) {
        if (p) cell = p->GetFireTitle(_m_nDir, 3);
    } else if (nId == 2008) {
        if (p) cell = p->GetFireTitle(_m_nDir, 1);
    } else if (auto map = gamemap::ins()) {
        // With no target and no special id, the cell under the mouse is used.
        cell = map->GetPosMouseToTile(static_cast<int>(map->x()), static_cast<int>(map->y()));
    }
    // Without a cell nothing is sent and the request goes straight back to the pool; m_nLastHitId
    // has already been updated by then.
    if (!cell) {
        network::StructBase::putMsg(m);
        return;
    }
    m->SetValue("nX", rt::Value(cell->x));
    m->SetValue("nY", rt::Value(cell->y));
    m->send();
    // Returned only after send(), because a pooled object may be handed out again and overwritten.
    network::StructBase::putMsg(m);
}

}  // namespace creatures
