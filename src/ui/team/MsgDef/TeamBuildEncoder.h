// Asks the server to create a team with the player as its captain (0x2801): the head alone.
#pragma once

#include "network/Struct.h"

namespace ui::team::MsgDef {

class TeamBuildEncoder : public network::Struct {
public:
    TeamBuildEncoder();
};

}  // namespace ui::team::MsgDef
