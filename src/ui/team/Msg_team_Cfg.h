// The ids of the team family's messages (module 40) that the team classes take as theirs.
// MSG_TEAM_MASTERDISSOLVEGROUP and its answer are declared and carried by no message.
#pragma once

namespace ui::team {

class Msg_team_Cfg {
public:
    static constexpr int MSG_TEAM_ASKFORJOIN = 0x2807;
    static constexpr int MSG_TEAM_ASKFORJOINRT = 0x2808;
    static constexpr int MSG_TEAM_CREATE = 0x2801;
    static constexpr int MSG_TEAM_CREATERT = 0x2802;
    static constexpr int MSG_TEAM_LEAVEGROUP = 0x2803;
    static constexpr int MSG_TEAM_LEAVEGROUPRT = 0x2804;
    static constexpr int MSG_TEAM_BELEAVE = 0x2805;
    static constexpr int MSG_TEAM_BELEAVERT = 0x2806;
    static constexpr int MSG_TEAM_GROUPUSERINFO = 0x2809;
    static constexpr int MSG_TEAM_MASTERDISSOLVEGROUP = 0x280C;
    static constexpr int MSG_TEAM_MASTERDISSOLVEGROUPRT = 0x280D;
    static constexpr int MSG_TEAM_CHANGEMASTER = 0x2810;
    static constexpr int MSG_TEAM_CHANGEMASTERRT = 0x2811;
    static constexpr int MSG_TEAM_INVITEJOINGROUP = 0x280A;
    static constexpr int MSG_TEAM_INVITEJOINGROUPRT = 0x280B;
};

}  // namespace ui::team
