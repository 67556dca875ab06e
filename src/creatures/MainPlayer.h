// The player's own character. Only the members the session layer, the item logic, the touch
// routing and the ground items use so far are here; the character's movement, drawing and
// auto-play join with the creatures.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "creatures/Player.h"
#include "starling/geom/Point.h"
#include "starling/utils/HashMap.h"

namespace StructDefines {
class stMapItem;
}

namespace creatures {

class MainPlayer : public Player {
public:
    MainPlayer() = default;

    std::string m_szName;
    int m_nJob = 0;
    int m_nLevel = 0;
    // The temporary id the server gave the character on this map, as decimal text.
    std::string m_strTmpID;
    // The team type of the player's team.
    int m_nGroupType = 0;
    // The id of the player's team, 0 without a team.
    int m_nGroupID = 0;
    bool isDead = false;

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
    // Ends auto-hunting; stops the main screen's automatic travel when it runs.
    void stopSutoAttack(bool isNoClearTarget = true);
    // Takes the click marker off the map.
    void ClickSTOP() { m_boClickMarker = false; }
    // Whether the click marker is shown.
    bool m_boClickMarker = false;
    // The motion state; a change from another state into 0 stamps Game::mlastIdleTime.
    void SetMotionFrame(int nState, bool boCreate);
    int m_nMotionState() const { return motionState_; }

    // ---- ground items ----
    // The ground item the player last touched, or none.
    std::weak_ptr<StructDefines::stMapItem> m_pMouseMapClickItem;
    // The auto-pick-up lists 0 to 4.
    std::array<std::vector<std::shared_ptr<StructDefines::stMapItem>>, 5> m_AutoPickMap;
    // Orders the pick-up lists and refreshes the player's ground-item bookkeeping; the pick-up
    // logic joins with the auto-play.
    void SortPickItems() {}
    void RefreshMapItem() {}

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
    int m_nNewMapX = 0;
    int m_nNewMapY = 0;
    // Facing 0 to 7.
    int m_nDir = 0;
    int m_nSex = 0;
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
        nState = state;
        SetMotionFrame(state, false);
    }

    // Forgets the character's data (on leaving the server or before a reconnect logs in again).
    void ClearnData();

private:
    std::optional<starling::geom::Point> walkTarget_;
    std::optional<Tap> lastTouch_;
    int motionState_ = 0;
};

}  // namespace creatures
