// Handing the captaincy over (0x2810), both ways: sent with the new captain's name, received with the name of the captain who offers it.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"
#include "ui/team/Msg_team_Cfg.h"

namespace ui::team::MsgDef {

class TeamChangeCaptainEnDecoder : public network::Struct {
public:
    static constexpr int value = ui::team::Msg_team_Cfg::MSG_TEAM_CHANGEMASTER;

    // Without bytes: a message to send, its id set. With bytes: the received message.
    explicit TeamChangeCaptainEnDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::team::MsgDef
