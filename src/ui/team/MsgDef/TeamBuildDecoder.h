// The result of creating a team (0x2802): btErrorCode 0 on success.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"
#include "ui/team/Msg_team_Cfg.h"

namespace ui::team::MsgDef {

class TeamBuildDecoder : public network::Struct {
public:
    static constexpr int value = ui::team::Msg_team_Cfg::MSG_TEAM_CREATERT;

    // Reads the received message from the bytes (none: an empty message).
    explicit TeamBuildDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::team::MsgDef
