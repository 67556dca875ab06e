// The player's bound gold changes (0x02B6, 17 bytes): the amount now, the change, and whether it
// is at its limit.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace MsgDefines::AvatarMsgs {

class stCretBindGoldChangeCmd : public network::Struct {
public:
    static constexpr int value = 0x02B6;

    explicit stCretBindGoldChangeCmd(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace MsgDefines::AvatarMsgs
