// A new role list (0x0130), sent after a role creation: 16 bytes (nCurrSelPlayer, carried
// unused, and nCount), then nCount role records of 102 bytes. Reading it fills ncount and
// playsers; a count below 0 or beyond the bytes received throws RangeError 2006 (the message is
// malformed) and reads no record.
#pragma once

#include <memory>
#include <vector>

#include "StructDefines/stSelectPlayerInfo.h"
#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace MsgDefines {

class stUpdateUserListDecoder : public network::Struct {
public:
    static constexpr int value = 0x0130;

    explicit stUpdateUserListDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);

    // Reads the fixed part, moves data's position to its end and reads the role records that
    // follow into playsers. Answers 0.
    int read(const std::shared_ptr<rt::ByteArray>& data) override;
    // Clears the message and empties playsers.
    void Clear() override;

    int ncount = 0;
    std::vector<std::shared_ptr<StructDefines::stSelectPlayerInfo>> playsers;
};

}  // namespace MsgDefines
