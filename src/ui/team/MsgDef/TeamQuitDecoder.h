// A member left the team (0x2804), possibly the player: who left (8 id bytes, low word first), the captain now, the team type.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"
#include "ui/team/Msg_team_Cfg.h"

namespace ui::team::MsgDef {

class TeamQuitDecoder : public network::Struct {
public:
    static constexpr int value = ui::team::Msg_team_Cfg::MSG_TEAM_LEAVEGROUPRT;

    // Reads the received message from the bytes (none: an empty message).
    explicit TeamQuitDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::team::MsgDef
