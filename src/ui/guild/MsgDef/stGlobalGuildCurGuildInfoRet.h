// One guild's details (0x2A0A, 2467 bytes): a type the client does not use, then the guild in the
// bound record guildinfo.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"
#include "ui/guild/StructDef/stSingleGuildinfo.h"

namespace ui::guild::MsgDef {

class stGlobalGuildCurGuildInfoRet : public network::Struct {
public:
    static constexpr int value = 0x2A0A;

    // With bytes: the received message. Without: an empty one (tests, the test server's oracle).
    explicit stGlobalGuildCurGuildInfoRet(const std::shared_ptr<rt::ByteArray>& data = nullptr);

    // Clears the message and drops guildinfo.
    void Clear() override;

    // The record of the field guildinfo, reading and writing the message's bytes in place.
    std::shared_ptr<StructDef::stSingleGuildinfo> guildinfo;
};

}  // namespace ui::guild::MsgDef
