// An application to join a team (0x2807), both ways: the client sends the captain's name (job and level 0); the captain receives the applicant's name.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"
#include "ui/team/Msg_team_Cfg.h"

namespace ui::team::MsgDef {

class TeamAgreeJoinEncoder : public network::Struct {
public:
    static constexpr int value = ui::team::Msg_team_Cfg::MSG_TEAM_ASKFORJOIN;

    // Without bytes: a message to send, its id set. With bytes: the received message.
    explicit TeamAgreeJoinEncoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::team::MsgDef
