// An invitation into a team (0x280A), both ways: sent with the invited player's name, received with the inviter's.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"
#include "ui/team/Msg_team_Cfg.h"

namespace ui::team::MsgDef {

class TeamInviteEnDecoder : public network::Struct {
public:
    static constexpr int value = ui::team::Msg_team_Cfg::MSG_TEAM_INVITEJOINGROUP;

    // Without bytes: a message to send, its id set. With bytes: the received message.
    explicit TeamInviteEnDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::team::MsgDef
