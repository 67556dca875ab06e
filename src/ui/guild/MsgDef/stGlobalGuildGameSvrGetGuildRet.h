// Every guild of the server (0x2A2B): how the receiver applies the list (0 replace, 1 add or
// update, 2 add or update and rename the players in sight, 3 replace and rename), nCount, then
// nCount guilds (stGSALLGuild, 60 bytes each) in guilds.
#pragma once

#include <memory>
#include <vector>

#include "network/Struct.h"
#include "rt/ByteArray.h"
#include "ui/guild/StructDef/stGSALLGuild.h"

namespace ui::guild::MsgDef {

class stGlobalGuildGameSvrGetGuildRet : public network::Struct {
public:
    static constexpr int value = 0x2A2B;

    // With bytes: the received message. Without: an empty one (tests, the test server's oracle).
    explicit stGlobalGuildGameSvrGetGuildRet(const std::shared_ptr<rt::ByteArray>& data = nullptr);

    // Reads the fixed part, then the records its count announces (none for a count of 0 or
    // below). A count beyond the bytes throws RangeError 2006 and reads no record. Answers the
    // position after the last record.
    int read(const std::shared_ptr<rt::ByteArray>& data) override;
    // Clears the message and every record of guilds, and empties the list.
    void Clear() override;

    std::vector<std::shared_ptr<StructDef::stGSALLGuild>> guilds;
};

}  // namespace ui::guild::MsgDef
