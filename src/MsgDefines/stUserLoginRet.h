// The login answer (0x0104): 36 bytes of session values (nErrorCode 0 on success, the zone and
// server indices, LastPlayer, Playercount), then Playercount role records of 102 bytes. Reading
// it fills ncount and playsers; a count below 0 or beyond the bytes received throws RangeError
// 2006 (the message is malformed) and reads no record.
#pragma once

#include <memory>
#include <vector>

#include "StructDefines/stSelectPlayerInfo.h"
#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace MsgDefines {

class stUserLoginRet : public network::Struct {
public:
    static constexpr int value = 0x0104;

    explicit stUserLoginRet(const std::shared_ptr<rt::ByteArray>& data = nullptr);

    // Reads the fixed part, moves data's position to its end and reads the role records that
    // follow into playsers. Answers 0.
    int read(const std::shared_ptr<rt::ByteArray>& data) override;
    // Clears the message and empties playsers.
    void Clear() override;

    int ncount = 0;
    std::vector<std::shared_ptr<StructDefines::stSelectPlayerInfo>> playsers;
};

}  // namespace MsgDefines
