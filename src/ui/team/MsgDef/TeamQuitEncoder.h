// Leaves the team (0x2803): the leaving player's id (8 bytes, low word first); the client sends
// its own.
#pragma once

#include "network/Struct.h"

namespace ui::team::MsgDef {

class TeamQuitEncoder : public network::Struct {
public:
    TeamQuitEncoder();
};

}  // namespace ui::team::MsgDef
