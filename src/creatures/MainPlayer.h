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
        m_nType = enumCreature::TYPE_PLAYER;
        m_nGroupType = 0;
    }

    // The temporary id the server gave the character on this map, as decimal text.
    const std::string& m_strTmpID() const { return szTmpID(); }

    // ---- what the creatures ask of the character ----
    // The remembered target's temporary id ("" when none).
    std::string m_szTargetTmpID;
    // Mining (the mining swing repeats on map 1202), and a level-up motion pending.
    bool m_boIsMinging = false;
    bool m_boIsUpLevel = false;
    int m_nPKModel = 0;
    // Called after every hit on the character; counts the calls until the auto-return joins
    // with the auto-play.
    void AutoReturnCity() { ++m_nAutoReturnChecks; }
    int m_nAutoReturnChecks = 0;
    // The ear gains of a sound at a map point: 1 - distance / (10 cells) from a point one cell
    // left and one cell right of the character, each clamped to 0..1.
    starling::geom::Point getdistance(int nDrawX, int nDrawY) const;
    // The cell nStep cells from the character's cell in direction nDir (0 up, clockwise).
    starling::geom::Point GetFrontTitle(int nDir, int nStep) const;
    // The cell a target-less skill aims at: rate cells ahead in direction nDir.
    std::optional<starling::geom::Point> GetFireTitle(int nDir, int rate = 1) const;

    // ---- touch and the automatic modes ----
    // A map touch is held.
    bool m_boTouchDown = false;
    bool m_boAutoAttack = false;
    bool m_boAutoQuest = false;
    bool m_boAutoRoad = false;
    bool m_boAutoBattle = false;
    // The monster names the auto-fight searches for.
    const std::shared_ptr<starling::utils::HashMap> m_sFindMonster =
        std::make_shared<starling::utils::HashMap>();
    // The selected target, or none.
    std::weak_ptr<BaseCreature> m_pHitTarget;
    // Acts on a tap at a stage point. For now the point is kept as the last tap (lastTouch());
    // attacking the target or walking there joins with the character's movement.
    void onTouch(int nmouseX, int nmouseY, bool boStart);
    struct Tap {
        int x = 0;
        int y = 0;
        bool boStart = false;
    };
    const std::optional<Tap>& lastTouch() const { return lastTouch_; }
    // Toggles auto-hunting and takes the click marker away. Choosing the nearest target within
    // range joins with the auto-play.
    void SetAutoAttack(int range = 2000);
    // Asks the server to talk to the NPC with temporary id dwid on cell (x, y) (0x0428); sayId
    // is not sent.
    void sendclicknpc(uint32_t dwid, int x, int y, int sayId = 0);
    // Ends auto-hunting; stops the main screen's automatic travel when it runs.
    void stopSutoAttack(bool isNoClearTarget = true);
    // Takes the click marker off the map.
    void ClickSTOP() { m_boClickMarker = false; }
    // Whether the click marker is shown.
    bool m_boClickMarker = false;
    // The motion state; a change from another state into 0 stamps Game::mlastIdleTime.
    void SetMotionFrame(int nState, bool boCreate = false) override;

    // ---- ground items ----
    // The ground item the player last touched, or none.
    std::weak_ptr<StructDefines::stMapItem> m_pMouseMapClickItem;
    // The auto-pick-up lists 0 to 4.
    std::array<std::vector<std::shared_ptr<StructDefines::stMapItem>>, 5> m_AutoPickMap;
    // Orders the pick-up lists and refreshes the player's ground-item bookkeeping; the pick-up
    // logic joins with the auto-play.
    void SortPickItems() {}
    void RefreshMapItem() {}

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

    // The point the character was last sent to by a click; cleared before every path search.
    std::optional<starling::geom::Point> m_DestMovePoint;
    // The input lock: while set the player's own commands do not move the character.
    bool m_boLock = false;
    // Sends the character walking to a cell (bomousedown: the walk follows a held mouse). For
    // now the cell is only kept as the walk's target; the walking itself joins with the
    // character's movement.
    void walkto(int x, int y, bool bomousedown);
    // The cell of the last walkto, or none.
    const std::optional<starling::geom::Point>& walkTarget() const { return walkTarget_; }

    // ---- the map change ----
    // The players made visible by the first-show rule so far.
    int m_nNowRateshow = 0;
    // The automatic fight.
    bool m_boAutoHoot = false;
    // The destination of the automatic walk, and the next point of the path.
    int m_nDestMap = 0;
    int m_nDestX = 0;
    int m_nDestY = 0;
    std::optional<starling::geom::Point> m_pNextPt;
    // Sets the motion state (6 dead, 0 standing); the animation joins with the creatures.
    void SetMotionState(int state, int nSkillId = 0, bool boForceChangeMap = false, bool isUser = false) {
        (void)nSkillId;
        (void)boForceChangeMap;
        (void)isUser;
        SetMotionFrame(state, false);
    }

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
    // The character's buffs by buff id; emptied on a change of game server.
    const std::shared_ptr<starling::utils::HashMap> m_BuffMap = std::make_shared<starling::utils::HashMap>();

    // Forgets the character's data (on leaving the server or before a reconnect logs in again).
    void ClearnData();

private:
    std::optional<starling::geom::Point> walkTarget_;
    std::optional<Tap> lastTouch_;
};

}  // namespace creatures
