// The captain removes a member (0x2805): the member's id (8 bytes, low word first).
#pragma once

#include "network/Struct.h"

namespace ui::team::MsgDef {

class TeamJoinEncoder : public network::Struct {
public:
    TeamJoinEncoder();
};

}  // namespace ui::team::MsgDef
