// The player's own character. Only the members the session layer and the item logic read so far
// are here; the character's movement, drawing and auto-play join with the creatures.
#pragma once

#include <string>

#include "rt/EventDispatcher.h"

namespace creatures {

class MainPlayer : public rt::EventDispatcher {
public:
    MainPlayer() = default;
    std::string className() const override { return "creatures::MainPlayer"; }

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

    // Forgets the character's data (on leaving the server or before a reconnect logs in again).
    void ClearnData();
};

}  // namespace creatures
