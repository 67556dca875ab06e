// A creature's whole feature block is replaced (0x0228, 126 bytes): its temporary id, its kind and
// the block (feature, bound).
#pragma once

#include <memory>

#include "StructDefines/stCretFeature.h"
#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace MsgDefines::AvatarMsgs {

class AvaterIconDecoder : public network::Struct {
public:
    static constexpr int value = 0x0228;

    explicit AvaterIconDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);
    // Clears the message and drops feature.
    void Clear() override;

    std::shared_ptr<StructDefines::stCretFeature> feature;
};

}  // namespace MsgDefines::AvatarMsgs
