// The player's own guild (0x2A03, 84 bytes), both ways: the client asks with its guild id in
// dwOnlyId; the server answers with the guild in the bound record guildinfo (guildSinfo).
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"
#include "ui/guild/StructDef/stGSGuildInfo.h"

namespace ui::guild::MsgDef {

class stGlobalGuildChangeGuild : public network::Struct {
public:
    static constexpr int Value = 0x2A03;

    // Without bytes: a message to send, its id set. With bytes: the received message.
    explicit stGlobalGuildChangeGuild(const std::shared_ptr<rt::ByteArray>& data = nullptr);

    // Clears the message and drops guildSinfo.
    void Clear() override;

    // The record of the field guildinfo, reading and writing the message's bytes in place.
    std::shared_ptr<StructDef::stGSGuildInfo> guildSinfo;
};

}  // namespace ui::guild::MsgDef
