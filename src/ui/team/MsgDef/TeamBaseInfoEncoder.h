// The team type the player chose (0x2820, 9 bytes): 0, 1 or 2.
#pragma once

#include "network/Struct.h"

namespace ui::team::MsgDef {

class TeamBaseInfoEncoder : public network::Struct {
public:
    TeamBaseInfoEncoder();
};

}  // namespace ui::team::MsgDef
