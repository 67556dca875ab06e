// One battle team with its members (0x2C0A): a type (only 0 is shown), the team's 198-byte record
// read in place (guildInfo), nCount, then nCount members (stSingleMinGuildMemberInfo, 116 bytes
// each) in members.
#pragma once

#include <memory>
#include <vector>

#include "network/Struct.h"
#include "rt/ByteArray.h"
#include "ui/sbk/MsgDef/stSingleMinGuildMemberInfo.h"
#include "ui/sbk/MsgDef/stSingleMinGuildinfo.h"

namespace ui::sbk::MsgDef {

class stGlobalMinGuildCurGuildInfoRet : public network::Struct {
public:
    static constexpr int value = 0x2C0A;

    // With bytes: the received message. Without: an empty one (tests, the test server's oracle).
    explicit stGlobalMinGuildCurGuildInfoRet(const std::shared_ptr<rt::ByteArray>& data = nullptr);

    // Reads the fixed part, then the records its count announces (none for a count of 0 or
    // below). A count beyond the bytes throws RangeError 2006 and reads no record. Answers the
    // position after the last record.
    int read(const std::shared_ptr<rt::ByteArray>& data) override;
    // Clears the message, every member and guildInfo; empties the list and drops the record.
    void Clear() override;

    // The record of the field guildinfo, reading and writing the message's bytes in place.
    std::shared_ptr<stSingleMinGuildinfo> guildInfo;

    std::vector<std::shared_ptr<stSingleMinGuildMemberInfo>> members;
};

}  // namespace ui::sbk::MsgDef
