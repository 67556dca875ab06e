// A member left by removal (0x2806), in the layout of TeamKickoutDecoder: the member's id
// (8 bytes, low word first) and the result. The family's table reads 0x2806 as
// TeamKickoutDecoder, so received bytes never build this class.
#pragma once

#include <cstdint>
#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"
#include "ui/team/Msg_team_Cfg.h"

namespace ui::team::MsgDef {

class TeamJoinDecoder : public network::Struct {
public:
    static constexpr int value = ui::team::Msg_team_Cfg::MSG_TEAM_BELEAVERT;

    explicit TeamJoinDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);
    // The low 32 bits of the id.
    uint32_t onlyid();
};

}  // namespace ui::team::MsgDef
