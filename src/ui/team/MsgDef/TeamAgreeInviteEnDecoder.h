// An invitation accepted (0x280B), both ways: the inviter, the captain, the team.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"
#include "ui/team/Msg_team_Cfg.h"

namespace ui::team::MsgDef {

class TeamAgreeInviteEnDecoder : public network::Struct {
public:
    static constexpr int value = ui::team::Msg_team_Cfg::MSG_TEAM_INVITEJOINGROUPRT;

    // Without bytes: a message to send, its id set. With bytes: the received message.
    explicit TeamAgreeInviteEnDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::team::MsgDef
