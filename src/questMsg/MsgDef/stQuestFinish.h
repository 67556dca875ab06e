// A quest is finished (0x0904, 13 bytes): the quest id and its final state.
#pragma once

#include <memory>
#include <string>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace questMsg::MsgDef {

class stQuestFinish : public network::Struct {
public:
    static constexpr int value = 0x0904;

    explicit stQuestFinish(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace questMsg::MsgDef
