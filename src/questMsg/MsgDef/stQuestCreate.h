// A quest was given (0x0902, 2239 bytes): one quest record.
#pragma once

#include <memory>
#include <string>

#include "network/Struct.h"
#include "questMsg/StructDef/stQuestInfo.h"
#include "rt/ByteArray.h"

namespace questMsg::MsgDef {

class stQuestCreate : public network::Struct {
public:
    static constexpr int value = 0x0902;

    explicit stQuestCreate(const std::shared_ptr<rt::ByteArray>& data = nullptr);

    // Clears the message and drops info.
    void Clear() override;

    // The quest, bound to the field info: reading the message reads it.
    std::shared_ptr<StructDef::stQuestInfo> info;
};

}  // namespace questMsg::MsgDef
