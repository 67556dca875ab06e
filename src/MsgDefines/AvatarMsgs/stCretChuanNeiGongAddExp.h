// Inner-power experience gained (0x0290, 12 bytes).
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace MsgDefines::AvatarMsgs {

class stCretChuanNeiGongAddExp : public network::Struct {
public:
    static constexpr int value = 0x0290;

    // With the default null data a message can be built without a frame; explicit stops a
    // byte-array pointer from converting silently.
    explicit stCretChuanNeiGongAddExp(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace MsgDefines::AvatarMsgs
