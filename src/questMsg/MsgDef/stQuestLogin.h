// The quest list at login (0x0907, 12 bytes and the records): infocount, then that many quest
// records of 2231 bytes. Reading fills questinfos in order; a count beyond the bytes received is
// a malformed message: RangeError 2006 before any record is made.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "network/Struct.h"
#include "questMsg/StructDef/stQuestInfo.h"
#include "rt/ByteArray.h"

namespace questMsg::MsgDef {

class stQuestLogin : public network::Struct {
public:
    static constexpr int value = 0x0907;

    explicit stQuestLogin(const std::shared_ptr<rt::ByteArray>& data = nullptr);

    // Reads the fixed part, then the records behind it; answers data's position after them.
    int read(const std::shared_ptr<rt::ByteArray>& data) override;
    // Clears the message and every record, and empties questinfos.
    void Clear() override;

    std::vector<std::shared_ptr<StructDef::stQuestInfo>> questinfos;
};

}  // namespace questMsg::MsgDef
