// The battle teams the player has applied to (0x2C0D): nCount, then nCount teams
// (stSingleMinGuildinfo, 198 bytes each) in teams.
#pragma once

#include <memory>
#include <vector>

#include "network/Struct.h"
#include "rt/ByteArray.h"
#include "ui/sbk/MsgDef/stSingleMinGuildinfo.h"

namespace ui::sbk::MsgDef {

class stGlobalMinGuildGetAskJoinListRet : public network::Struct {
public:
    static constexpr int value = 0x2C0D;

    // With bytes: the received message. Without: an empty one (tests, the test server's oracle).
    explicit stGlobalMinGuildGetAskJoinListRet(const std::shared_ptr<rt::ByteArray>& data = nullptr);

    // Reads the fixed part, then the records its count announces (none for a count of 0 or
    // below). A count beyond the bytes throws RangeError 2006 and reads no record. Answers the
    // position after the last record.
    int read(const std::shared_ptr<rt::ByteArray>& data) override;
    // Clears the message and every record of teams, and empties the list.
    void Clear() override;

    std::vector<std::shared_ptr<stSingleMinGuildinfo>> teams;
};

}  // namespace ui::sbk::MsgDef
