// Team operations shared by every window that invites a player: a player invited before the
// player has a team waits in _waitingLst until the team exists, then the invitation is sent.
#pragma once

#include <string>

namespace ui::team {

class TeamStaticOp {
public:
    TeamStaticOp() = delete;

    // The one player waiting to be invited once the team exists ("" for none).
    static inline std::string _waitingLst;

    // Asks the server for a new team with the player as captain; CreateHandle follows its
    // confirmation.
    static void Createteam();
    // After a team was created: sends the waiting invitation, if any, and forgets it.
    static void CreateHandle();
    // How every window outside the team window invites a player: at once while the player has
    // a team; otherwise a non-empty name waits while a team is created.
    static void invitePlayer(const std::string& name);
};

}  // namespace ui::team
