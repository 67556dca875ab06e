// An application to join a team accepted (0x2808), both ways: the applicant, the captain, the team.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"
#include "ui/team/Msg_team_Cfg.h"

namespace ui::team::MsgDef {

class TeamAgreeJoinDecoder : public network::Struct {
public:
    static constexpr int value = ui::team::Msg_team_Cfg::MSG_TEAM_ASKFORJOINRT;

    // Without bytes: a message to send, its id set. With bytes: the received message.
    explicit TeamAgreeJoinDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::team::MsgDef
