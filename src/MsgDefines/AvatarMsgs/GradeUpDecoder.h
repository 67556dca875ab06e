// A creature rises a level (0x0238, 33 bytes): its temporary id, the experience left and needed,
// the new level and whether to show it.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace MsgDefines::AvatarMsgs {

class GradeUpDecoder : public network::Struct {
public:
    static constexpr int value = 0x0238;

    explicit GradeUpDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace MsgDefines::AvatarMsgs
