// The player's own character: a Player recognised by identity (Game::mainPlayer). Only the
// members the session layer, the item logic, the touch routing, the ground items and the
// creatures use so far are here; the character's own movement, drawing and auto-play join with
// the main player control.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MsgDefines/AvatarMsgs/AvatarBaseAbilityDecoder.h"
#include "creatures/Player.h"
#include "rt/Clock.h"
#include "starling/display/Image.h"
#include "starling/geom/Point.h"
#include "starling/utils/HashMap.h"

namespace StructDefines {
class stItem;
class stMapItem;
}

namespace network {
class Struct;
}

namespace creatures {

class MainPlayer : public Player {
public:
    MainPlayer() {
        set_m_nType(enumCreature::TYPE_PLAYER);
        m_nGroupType = 0;
    }

    // The temporary id the server gave the character on this map, as decimal text.
    const std::string& m_strTmpID() const { return szTmpID(); }

    // ---- what the creatures ask of the character ----
    // The remembered target's temporary id ("" when none).
    std::string m_szTargetTmpID;
    // Mining (the mining swing repeats on map 1202): nothing sets it, so it stays false.
    bool m_boIsMinging() const { return boIsMinging_; }
    // A level-up motion pending.
    bool m_boIsUpLevel = false;
    int m_nPKModel = 0;

    // ---- the wallet and the base values ----
    // The four currencies. Each setter stores the amount and, while the bag window is open,
    // shows it there (the gold in the label setBingGold writes, the bound gold in setGold's).
    // A rise of money first goes to the recharge window's payment check; the balance goes to
    // the channel's and the device's role data.
    uint32_t m_dwGold() const { return m_dwGold_; }
    uint32_t m_dwBindGold() const { return m_dwBindGold_; }
    uint32_t m_dwMoney() const { return m_dwMoney_; }
    uint32_t m_dwBindMoney() const { return m_dwBindMoney_; }
    void set_m_dwGold(uint32_t v);
    void set_m_dwBindGold(uint32_t v);
    void set_m_dwMoney(uint32_t v);
    void set_m_dwBindMoney(uint32_t v);
    // The fight-power record.
    const std::shared_ptr<StructDefines::stARpgAbility>& getstAbility() const { return m_cNowstAbility; }
    const std::shared_ptr<StructDefines::stARpgAbility> m_cNowstAbility =
        std::make_shared<StructDefines::stARpgAbility>();
    // The level also goes into baseability's "dwLevel", the HUD's level display, the open
    // character window and the channel's role data ("roleLevel").
    void set_m_nLevel(int v) override;

    // The ear gains of a sound at a map point: 1 - distance / (10 cells) from a point one cell
    // left and one cell right of the character, each clamped to 0..1.
    starling::geom::Point getdistance(int nDrawX, int nDrawY) const;
    // The cell nStep cells from the character's cell in direction nDir (0 up, clockwise); none
    // for a direction outside 0..7.
    std::optional<starling::geom::Point> GetFrontTitle(int nDir, int nStep) const;
    // The cell a target-less skill aims at: rate cells ahead in direction nDir.
    std::optional<starling::geom::Point> GetFireTitle(int nDir, int rate = 1) const;

    // ---- touch and the automatic modes ----
    // A map touch is held.
    bool m_boTouchDown = false;
    // Auto-fight: the character keeps attacking its target. A change turns the HUD's auto-fight
    // display on (unless a travel or fight display runs) or off (unless auto-hunt is on); the
    // same value does nothing.
    bool m_boAutoAttack() const { return boAutoAttack_; }
    void set_m_boAutoAttack(bool v);
    bool m_boAutoQuest = false;
    bool m_boAutoRoad = false;
    bool m_boAutoBattle = false;
    // The monster names the auto-fight searches for.
    const std::shared_ptr<starling::utils::HashMap> m_sFindMonster =
        std::make_shared<starling::utils::HashMap>();
    // The skills the character casts continuously, by skill id (the skill records themselves).
    const std::shared_ptr<starling::utils::HashMap> m_AutoMagics =
        std::make_shared<starling::utils::HashMap>();
    // The selected target, or none (held weakly: a creature leaving the map is gone). A target
    // becomes the HUD's target; its temporary id is remembered unless it is an NPC or a
    // gathering point, and a monster, monster-player or divine beast marks the fight as
    // automatic (m_boAutoBattle). None clears that mark while the HUD still shows a target.
    std::shared_ptr<BaseCreature> m_pHitTarget() const { return pHitTarget_.lock(); }
    void set_m_pHitTarget(const std::shared_ptr<BaseCreature>& t);
    // The gathering window runs. On: opens and starts the gathering window unless it runs
    // already (the flag then stays); off: stops it.
    bool m_boIsColl() const { return CollODe_; }
    void set_m_boIsColl(bool st);
    // Acts on a tap at a stage point (kept as lastTouch()). Without a target: shows the marker
    // on the cell under the point and asks the map view for a path there, which the auto-play
    // walks from the next frame on; nothing is sent yet. With one: nothing for a dying target,
    // a step towards a gathering point not yet beside it, a step towards a target out of range,
    // an NPC or the own summon (towards the tapped cell when the target is the character
    // itself); a target in range is faced and hit, by a wizard or taoist only while the skill
    // bar's skill is the plain attack 1000 (else that skill is cast). The marker goes in every
    // target case.
    void onTouch(int nmouseX, int nmouseY, bool boStart);
    struct Tap {
        int x = 0;
        int y = 0;
        bool boStart = false;
    };
    const std::optional<Tap>& lastTouch() const { return lastTouch_; }
    // The HUD's auto-fight button: toggles auto-hunt and takes the click marker away. Turned on,
    // it keeps a target already set, else takes the nearest monster below range (a gathering
    // point only for the gathering quest) and turns auto-fight on, or asks the server for a
    // hunting ground; auto-hunt then stays on only once such a request has been made, unless
    // the target came at the very edge of the range. Turned off, it drops the target.
    void SetAutoAttack(int range = 2000);
    // Asks the server to talk to the NPC with temporary id dwid on cell (x, y) (0x0428); sayId
    // is not sent.
    void sendclicknpc(uint32_t dwid, int x, int y, int sayId = 0);
    // Ends auto-hunting and drops the target whatever the argument says; stops the main
    // screen's automatic travel display when it shows.
    void stopSutoAttack(bool isNoClearTarget = true);
    // The destination marker: shown centred on a passable cell in the map view's safe-point
    // layer (ClickSTART), taken off without disposing (ClickSTOP), and cycled through the frames
    // "mainclick_1_1" to "mainclick_6_1" of "creature_atlas", one every 200 ms
    // (updataclickimage, once a frame).
    void ClickSTART(int x, int y);
    void ClickSTOP();
    void updataclickimage();
    bool clickMarkerShown() const { return m_ClickImage->parent() != nullptr; }
    const std::shared_ptr<starling::display::Image> m_ClickImage = std::make_shared<starling::display::Image>();
    int nClicktime = 0;
    int nClickindex = 1;
    // The motion state; a change from another state into 0 stamps Game::mlastIdleTime, and
    // standing or holding releases the action lock.
    void SetMotionFrame(int nState, bool boCreate = false) override;

    // ---- ground items ----
    // The ground item the player last touched, or none.
    std::weak_ptr<StructDefines::stMapItem> m_pMouseMapClickItem;
    // The auto-pick-up lists 0 to 4.
    std::array<std::vector<std::shared_ptr<StructDefines::stMapItem>>, 5> m_AutoPickMap;
    // Set once a pick-up failed for a full bag, cleared by a successful one.
    bool m_boAutoPickError = false;

    // ---- pick-up ----
    // Asks the server for the first item lying on cell (nTitleX, nTitleY), at most once every
    // 800 ms; with a full bag it sends nothing and shows the bag-full notice at most every
    // 4000 ms instead.
    void PickUpItem(int nTitleX, int nTitleY);
    // Rebuilds the pick-up lists from every ground item of the map view: each item, its classes
    // computed again, joins the list of its lowest class; items of no class are not listed.
    void RefreshMapItem();
    // Sorts the five pick-up lists with mapitemcompare, at most once every 1500 ms.
    void SortPickItems();
    // The pick-up order: 1 (m1 after m2) when m1 lies farther from the character's cell or
    // waits longer for its next pick-up, else -1 (never 0).
    int mapitemcompare(const std::shared_ptr<StructDefines::stMapItem>& m1,
                       const std::shared_ptr<StructDefines::stMapItem>& m2) const;
    // Something waits to be picked up (never while the bag is full).
    bool havePickItem() const;
    // Starts walking to the first item of the first non-empty list: nothing with a full bag,
    // for an item of somebody else (outside a group), or when the walk already leads there.
    void autoPickItem();

    // ---- buffs ----
    // Buff id -> StructDefines::stBuffInfo, from the server's buff messages; emptied on a
    // change of game server.
    const std::shared_ptr<starling::utils::HashMap> m_BuffMap = std::make_shared<starling::utils::HashMap>();

    // ---- potions ----
    // The bag's potions the automatic use takes, HP and MP, single and packed: the chosen one
    // (the settings' HPDrugid and MPDrugid, a pack being its id + 1) first, then the weaker ones
    // in bag order. Stronger potions than the chosen one are never listed.
    std::vector<std::shared_ptr<StructDefines::stItem>> m_HPDrugs;
    std::vector<std::shared_ptr<StructDefines::stItem>> m_HPDrugs_Pack;
    std::vector<std::shared_ptr<StructDefines::stItem>> m_MPDrugs;
    std::vector<std::shared_ptr<StructDefines::stItem>> m_MPDrugs_Pack;
    // Empties the four lists, then adds every item of the bag in its order.
    void RefreshDrug();
    // Lists the item where its base id makes it a potion of the assist settings' id lists.
    void AddDrug(const std::shared_ptr<StructDefines::stItem>& item);
    // Takes the item (the same record) out of the four lists.
    void deleteDrug(const std::shared_ptr<StructDefines::stItem>& item);

    // The point the character was last sent to by a click; cleared before every path search.
    std::optional<starling::geom::Point> m_DestMovePoint;
    // The action lock: set when a step (or another motion) starts, cleared when the motion
    // returns to standing or holding.
    bool m_boLock = false;
    // Slowed: a step takes 1.3 times m_nWalkTime.
    bool m_boFreeze = false;
    bool m_boCanRun = true;
    // One step (walk or run) towards cell (x, y), through SetMotionState; nothing while locked,
    // dead or petrified, or on the cell. A blocked front cell turns to findrunpath's direction.
    // bomousedown: a run then also needs the goal to be farther than two cells.
    void walkto(int x, int y, bool bomousedown);
    // The goal of the last walkto call, or none.
    const std::optional<starling::geom::Point>& walkTarget() const { return walkTarget_; }
    // The first direction beside bDir, in the order +1, +7, +2, +6 (mod 8), whose cell nStep
    // steps away is walkable and empty; 255 when none is.
    int findrunpath(int bDir, int nStep) const;
    // Sends one step request (0x021E) from the message pool: nSetp 0 a stop, 1 a walk, 2 a run
    // (sent as one cell with movetype 3), 3 a horse run; the predicted cell goes to
    // m_nNewMapX/Y. ncura is 0.
    void sendwalk(int nSetp = 1, bool boForceChangeMap = false);
    // Whether the step time has passed since the last step (for a wizard also 700 ms since the
    // last spell).
    bool CheckWalk_RunDelayTime() const;
    // Range tests on the predicted cells (false for none or the character itself): the target
    // lies exactly on the ring at distance r, or within r on both axes.
    bool TargetIsInRange(const std::shared_ptr<BaseCreature>& target, int range = 1) const;
    bool MagicTargetIsInRange(const std::shared_ptr<BaseCreature>& target, int range = 1) const;
    // The walk and run answers of the server to the own steps: accepted, refused.
    int m_nStepsAccepted = 0;
    int m_nStepsRefused = 0;

    // ---- the map change ----
    // The players made visible by the first-show rule so far.
    int m_nNowRateshow = 0;
    // Auto-hunt: the character looks for monsters itself. Shown by the HUD's button 33 and
    // animation 343; the server ("SetGuaJiStatus") hears of a change of isguajizhuangtai only.
    bool m_boAutoHoot() const { return boAutoHoot_; }
    void set_m_boAutoHoot(bool v);
    // The destination of the automatic walk, and the next point of the path.
    int m_nDestMap = 0;
    int m_nDestX = 0;
    int m_nDestY = 0;
    std::optional<starling::geom::Point> m_pNextPt;
    // Asks every open NPC-bound dialog to hide once the character walked 6 or more cells away
    // from where it was shown.
    void checkAutoCloseUI();
    // The gate of every motion of the own character: refuses (false) any state but standing
    // while the stage is not ready, and every state while reconnecting or locked (a warrior's
    // skill 1002 excepted). Standing sends a stop; a walk, run or horse run waits for its step
    // time, then locks, sends the step and starts the motion; being hit, dying and holding start
    // their motion (dying and holding lock). A hit waits 950 ms after the last one, picks the
    // warrior's prepared hit skill, faces the target, sends the request, locks and starts its
    // motion. A spell within 800 ms of the last one, or while locked, is refused; otherwise it is
    // sent, and locks and starts its motion unless it is 1004 or 1005, which only prepare the
    // next hit.
    bool SetMotionState(int nState, int nSkillId = 0, const std::shared_ptr<BaseCreature>& target = nullptr,
                        bool boForceChangeMap = false, bool isUser = false);
    // The frame step: the creature's update and the gain numbers, a redraw of the map while the
    // character slides between cells, then (while the framework runs) the held finger, the
    // HUD's stick, UpdateOperate, the marker animation and the pick-up on the own cell. A held
    // finger on empty ground asks for a new path only when its cell is not the current walk's
    // destination.
    void update(uint32_t nTime) override;
    // One auto-play step while the character stands, holds or is hit, the stage is ready and no
    // map change runs.
    void UpdateOperate() override;
    // The auto-play step: gates (reconnecting, dead, locked, in the fight stance), then one
    // thing at most: a queued script call, a self-buff, a step towards the single-cell
    // destination, the far destination, the quest's next leg or the NPC sought, or along the
    // map view's path (on arrival the marker goes); with no point to walk to, the target, the
    // gathering and the skill choice.
    void AutoTargetting();

    // ---- the auto-play driver ----
private:
    // Sends the first queued script call; true when the step ends there.
    bool sendNextAction();
    // Recasts the first continuous self-buff (1004, 1005 on oneself, 2004 as a spell) whose
    // buff is absent; true when one was cast.
    bool recastSelfBuff();
    // The single-cell destination, the far destination, and the path's next point.
    void walkToDestMovePoint();
    void seekFarDestination();
    void takeNextPathPoint();
    // The quest's next leg on the travel maps, and the far destination once near it.
    void walkQuestLeg();
    void arriveAtDestination();
    // Talks to m_nFindNpc once within 3 cells (true: the step ends), else asks for the way to
    // its placement on this map.
    bool approachFindNpc();
    // One step towards m_pNextPt and the target checks on its cell.
    void walkToNextPoint();
    // Asks the map view for a path to (x, y) of map unless its current path already leads
    // there; true when it asked.
    bool askPathTo(int mapId, int x, int y);
    // With no point to walk to: a target, the gathering (true: the step ends), the fight or, with
    // no fightable target, the summon's heal and the next target, then the auto-fight indicator.
    void autoPlayTarget();
    void ensureAutoPlayTarget();
    bool gatherTarget();
    // False when the target is none, the own summon, dead or a gathering point.
    bool fightTarget();
    void meleeTarget(const std::shared_ptr<BaseCreature>& target);
    // The skill bar's skill when learned and ready: cast within 6 cells, else a step closer.
    void castSelectedSkill(const std::shared_ptr<BaseCreature>& target);
    void tendWithoutFight();
public:
    // ---- end of the auto-play driver ----

    // ---- the server script bridge ----
    // Filled server script calls (travel calls made while the character was busy), waiting for
    // an idle moment; the auto-play sends them one at a time from the front.
    std::vector<std::shared_ptr<network::Struct>> m_nextAction;
    // The guild that owns the castle: its members' guild names are redrawn.
    int m_nGuildOwner = 0;

    // ---- the server's own values of the character ----
    // The last base-value record (experience, level and the other stored values), empty until
    // the server sends one; read and written field by field.
    std::shared_ptr<MsgDefines::AvatarMsgs::AvatarBaseAbilityDecoder> baseability =
        std::make_shared<MsgDefines::AvatarMsgs::AvatarBaseAbilityDecoder>();
    // Guild points.
    uint32_t m_GuildJF = 0;
    // The hero pets alive now: slot 1 to 5 -> pet base id.
    const std::shared_ptr<starling::utils::HashMap> m_LivePets = std::make_shared<starling::utils::HashMap>();
    // The ordinary pet is alive.
    bool m_myPetLife = false;


    // ---- straight lines and area tests ----
    // (Tx, Ty) lies exactly rate cells from (nowX, nowY) along one of the eight directions.
    bool isonline(int nowX, int nowY, int Tx, int Ty, int rate = 2) const;
    // Same column or row at any distance (equal cells included), or the diagonal cell exactly
    // rate away.
    bool isonline1(int nowX, int nowY, int Tx, int Ty, int rate = 2) const;
    // Not a gathering point.
    bool isNoColl(const std::shared_ptr<BaseCreature>& p) const;
    // An NPC stands on cell (x, y) within nRange cells of the character on both axes.
    bool GetXYtoRate(int x, int y, int nRange = 5) const;

    // ---- hits, spells and area counts ----
    // The plain hit of the skill bar, and the warrior's skill that passes the action lock.
    static constexpr int kPlainHit = 1000;
    static constexpr int kLockFreeSpell = 1002;
    // Whether 950 ms have passed since the last hit started, and 800 ms since the last spell.
    bool CheckHitDelayTime() const;
    bool CheckMagicDelayTime() const;
    // The skill of the hit being sent.
    void setNowSkillID(int id) { m_nNowHitEffectID = id; }
    // Living monsters (the own character and dying ones never count; state 11 does) on the
    // current cells: within nRange on both axes of the character; the same around target, leaving
    // out target and gathering points (a null target is a null-reference error); on the five
    // half-moon cells nRange away in front of the character; in the facing line region, whose
    // bounds are one-sided (everything up to nRange beyond the character, the side behind it too).
    int GetAroundTargetsCount(int nRange = 1) const;
    int GetTargetsOtherCount(const std::shared_ptr<BaseCreature>& target, int nRange = 1) const;
    int GetHalfmoonTargetsCount(int nRange = 2) const;
    int GethorizontalTargetsCount(int nRange = 2) const;

    // ---- auto-fight and supplies ----
    // The search of SetAutoAttack without the toggle, for the auto-play: none while auto-hunt is
    // off; else the target kept or found (auto-fight on), or none after a hunting-ground request.
    // A gathering point is not kept outside the gathering quest.
    std::shared_ptr<BaseCreature> getAutoAttactRange(int range = 2000);
    // Gives the character a target when it has none: the HUD's living target, else the nearest
    // monster below 64.
    void AutoAttack();
    // The nearest monster GetNearByTarget accepts below range (never a dying or dead one), a
    // gathering point only while the gathering quest runs: what every automatic search takes.
    static std::shared_ptr<BaseCreature> huntTarget(int range);
    // Asks the server's script "GuaJi_ZhaoGuai" for a hunting ground, at most once per
    // kHuntRequestMs (a server travel command holds it back too, through m_nGuajiTime).
    void Ineedguaji();
    static constexpr int kHuntRequestMs = 5000;
    // The next target of the battle button's swipe: type 1 the nearest player, any other type
    // the nearest monster, below 1000 (squared cells), never the previous target.
    void setAutoSelectTarget(int type);
    // Whether the current target may be attacked under the own PK mode (true for none and for
    // every creature but a player).
    bool isCantAtt() const;
    // Mining has no automatic step.
    void automining() {}
    // The potions of the assist settings, once a frame before the auto-play step: HP first, then
    // MP, at most one potion per kDrugMs between them.
    void AutoRunBefore();
    static constexpr int kDrugMs = 1000;
    // After a hit: the town-return item of the assist settings when HP fell below its limit, at
    // most once per kReturnCityMs.
    void AutoReturnCity();
    static constexpr int kReturnCityMs = 10000;
    // The once-a-second stamp: keeps nTime in updatespTime once it is more than 1000 ms away.
    void updatespecial(uint32_t nTime);

    // Forgets the role's data (on leaving the server or before a reconnect logs in again): the
    // identity and cell, the guild points, the pets and buffs, and the role's models kept by
    // the character window; the lock, the marker goal and the ground-item lists.
    void ClearnData();
    // The role's tables kept outside the player object (the bag, the worn items, the properties
    // and the skills): emptied with the role's data, and at a session's end also when no player
    // object was ever made.
    static void clearRoleTables();

    // ---- state and life cycle ----
    // The own character starts nothing when a motion ends.
    bool processMsg() override { return false; }
    // The look changes as for any player; the open character window then redraws its divine
    // icon, HP and MP, inner-power bar and attributes.
    void featureChanged(const std::shared_ptr<StructDefines::stCretFeature>& feature) override;
    void newFeatureChanged(const std::shared_ptr<StructDefines::NewCreatureFeature>& feature) override;
    // Once: the creature's own release, then the role's data, the target, the maps, the queued
    // calls and the marker. The maps stay (empty) so late callers find them.
    void dispose() override;
    // The potions change with the bag alone.
    void changeDrug() {}
    // A touch begins on the HUD's stick: the marker goes and the automatic play ends as for a
    // map touch.
    void onJoystickTouch();
    // What a map touch or the stick ends: a teleport's arrival watch, auto-fight (and its
    // monster list), auto-quest, auto-hunt, auto-road and the shown route.
    void endAutoPlayByTouch();
    // Leaving the server list's game: the queued calls are dropped unsent, the destinations and
    // the automatic switches (the server is not told), the hunting state and the delayed
    // auto-fight start over.
    void resetAutoPlay();

    // ---- the rest of the character's own state ----
    // Game-master type.
    int m_btGmType = 0;
    // The NPC (by id) the auto-play walks to and talks with; 0 for none.
    int m_nFindNpc = 0;
    // Gathering in progress (auto-play), and the gathering timer.
    bool _bocollection = false;
    int _collTime = 0;
    // The time of the last hunting-ground request of auto-hunt (the server's travel commands
    // set it too); set once by the first such request.
    int m_nGuajiTime = 0;
    bool m_bgJBOOLEAN = false;
    // Whether the server was last told that auto-hunt is on.
    bool isguajizhuangtai = false;
    // The time of the last once-a-second stamp.
    uint32_t updatespTime = 0;
    // Created empty; nothing of the character's own logic uses it.
    const std::shared_ptr<starling::utils::HashMap> m_sPickItem = std::make_shared<starling::utils::HashMap>();
    // Pick-up bookkeeping: the last sort of the pick-up lists (the time of construction at
    // first), the last request, the 64-bit id text of the item last asked for, the last
    // bag-full notice.
    int lastSortTime = rt::getTimer();
    int m_nLastPickTime = 0;
    std::string m_lastpickitemid;
    int nNOBAG = 0;
    // The last potion use and the cool-down of the automatic return to town.
    int m_nDrugCD = 0;
    int m_nRetrunCD = 0;

private:
    void refreshCharacterWindow();
    // ---- hits and spells ----
    // The two attack branches of SetMotionState, the warrior's choice among its prepared hit
    // skills, and the HUD's auto-fight indicator started for an attack while auto-play runs.
    bool startHit(const std::shared_ptr<BaseCreature>& target);
    bool startSpell(int nSkillId, const std::shared_ptr<BaseCreature>& target);
    void chooseHitSkill();
    void showAutoFight() const;

    std::weak_ptr<BaseCreature> pHitTarget_;
    bool boAutoAttack_ = false;
    bool boAutoHoot_ = false;
    bool boIsMinging_ = false;
    bool CollODe_ = false;
    uint32_t m_dwGold_ = 0;
    uint32_t m_dwBindGold_ = 0;
    uint32_t m_dwMoney_ = 0;
    uint32_t m_dwBindMoney_ = 0;
    std::optional<starling::geom::Point> walkTarget_;
    std::optional<Tap> lastTouch_;
};

}  // namespace creatures
