// A pet is created on the map (0x023E, 82 bytes and the masked tail): its temporary id, cell, its
// owner's name, HP and its maximum, facing, whether it was just created, then mask and nCount. The
// values the mask announces are read into `feature` (see NewCreatureFeature); a tail shorter than
// the mask needs throws RangeError 2006.
#pragma once

#include <memory>

#include "StructDefines/NewCreatureFeature.h"
#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace MsgDefines::AvatarMsgs {

class stMapCreatePet : public network::Struct {
public:
    static constexpr int value = 0x023E;

    explicit stMapCreatePet(const std::shared_ptr<rt::ByteArray>& data = nullptr);

    // Reads the fixed part, then the masked tail into feature; answers the position after it.
    int read(const std::shared_ptr<rt::ByteArray>& data) override;
    // Clears the message and drops feature.
    void Clear() override;

    // Not a declared field: filled from the tail.
    std::shared_ptr<StructDefines::NewCreatureFeature> feature;
};

}  // namespace MsgDefines::AvatarMsgs
