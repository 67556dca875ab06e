// The player's own member record (0x2A2F): no fields of its own; the body is exactly one
// stSingleGuildMemberInfo (131 bytes, no count), the only element of stZeroArray.
#pragma once

#include <memory>
#include <vector>

#include "network/Struct.h"
#include "rt/ByteArray.h"
#include "ui/guild/StructDef/stSingleGuildMemberInfo.h"

namespace ui::guild::MsgDef {

class stGlobalGuildSelfInfoRet : public network::Struct {
public:
    static constexpr int Value = 0x2A2F;

    // With bytes: the received message. Without: an empty one (tests, the test server's oracle).
    explicit stGlobalGuildSelfInfoRet(const std::shared_ptr<rt::ByteArray>& data = nullptr);

    // Reads the head, then the one record. Fewer than its 131 bytes after the head throw
    // RangeError 2006 and read no record. Answers the position after the record.
    int read(const std::shared_ptr<rt::ByteArray>& data) override;
    // Clears the message and the record, and empties the list.
    void Clear() override;

    std::vector<std::shared_ptr<StructDef::stSingleGuildMemberInfo>> stZeroArray;
};

}  // namespace ui::guild::MsgDef
