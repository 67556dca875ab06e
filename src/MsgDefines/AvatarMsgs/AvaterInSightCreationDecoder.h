// A creature comes into sight (0x0202, 262 bytes): where it stands (location, bound), its
// temporary id, names, life state, level, HP, MP and inner power, facing, its feature block
// (feature, bound) and whether it was just created. The creature family takes it from the message
// pool.
#pragma once

#include <memory>

#include "StructDefines/stCretFeature.h"
#include "StructDefines/stCretLocation.h"
#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace MsgDefines::AvatarMsgs {

class AvaterInSightCreationDecoder : public network::Struct {
public:
    static constexpr int value = 0x0202;

    explicit AvaterInSightCreationDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);
    // Clears the message and drops location and feature.
    void Clear() override;

    std::shared_ptr<StructDefines::stCretLocation> location;
    std::shared_ptr<StructDefines::stCretFeature> feature;
};

}  // namespace MsgDefines::AvatarMsgs
