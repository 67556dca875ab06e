// An NPC's quest mark (0x0909, 13 bytes): the NPC and how its mark shows. The client receives it
// and drops it.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace questMsg::MsgDef {

class stQuestTips : public network::Struct {
public:
    static constexpr int value = 0x0909;

    explicit stQuestTips(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace questMsg::MsgDef
