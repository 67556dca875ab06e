// The acceptance of the captaincy (0x2811), both ways; received, it is the result of a hand-over.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"
#include "ui/team/Msg_team_Cfg.h"

namespace ui::team::MsgDef {

class TeamReplyCaptainEnDecoder : public network::Struct {
public:
    static constexpr int value = ui::team::Msg_team_Cfg::MSG_TEAM_CHANGEMASTERRT;

    // Without bytes: a message to send, its id set. With bytes: the received message.
    explicit TeamReplyCaptainEnDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::team::MsgDef
