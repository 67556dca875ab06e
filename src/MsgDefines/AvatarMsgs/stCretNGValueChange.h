// A creature's inner power changes (0x0247, 24 bytes): its temporary id, the value now, its
// maximum and the change.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace MsgDefines::AvatarMsgs {

class stCretNGValueChange : public network::Struct {
public:
    static constexpr int value = 0x0247;

    explicit stCretNGValueChange(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace MsgDefines::AvatarMsgs
