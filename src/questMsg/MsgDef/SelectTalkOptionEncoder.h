// The player's choice in an NPC's talk (0x0901, 175 bytes): the quest kind, the function text of
// the choice, whether it is shown once, a typed text, the chosen index, the dialog's NPC and the
// cost kind. Made new for every choice, sent and cleared.
#pragma once

#include "network/Struct.h"

namespace questMsg::MsgDef {

class SelectTalkOptionEncoder : public network::Struct {
public:
    static constexpr int kFuncnameLen = 116;

    SelectTalkOptionEncoder();
};

}  // namespace questMsg::MsgDef
