// The player's own character. Only the members the session layer and the item logic read so far
// are here; the character's movement, drawing and auto-play join with the creatures.
#pragma once

#include <optional>
#include <string>

#include "rt/EventDispatcher.h"
#include "starling/geom/Point.h"

namespace creatures {

class MainPlayer : public rt::EventDispatcher {
public:
    MainPlayer() = default;

    std::string m_szName;
    int m_nJob = 0;
    int m_nMapX = 0;
    int m_nMapY = 0;
    // The temporary id the server gave the character on this map, as decimal text.
    std::string m_strTmpID;
    // The team type of the player's team.
    int m_nGroupType = 0;
    // The id of the player's team, 0 without a team.
    int m_nGroupID = 0;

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

    // Forgets the character's data (on leaving the server or before a reconnect logs in again).
    void ClearnData();

private:
    std::optional<starling::geom::Point> walkTarget_;
};

}  // namespace creatures
