// A talk request to an NPC (0x0428, 8 bytes): the NPC's temporary id and its cell. Made new for
// every request, sent and cleared.
#pragma once

#include "network/Struct.h"

namespace questMsg::MsgDef {

class VisitNPCEncoder : public network::Struct {
public:
    static constexpr int value = 0x0428;

    VisitNPCEncoder();
};

}  // namespace questMsg::MsgDef
