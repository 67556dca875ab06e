// One extra appearance item of a creature (12 bytes): its base id, count and time. Made over a
// received array, it reads its 12 bytes from the position and moves the position past them, so
// consecutive items read one after another.
#pragma once

#include <memory>

#include "network/StructBase.h"
#include "rt/ByteArray.h"

namespace StructDefines {

class stCretFeatureEXItem : public network::StructBase {
public:
    static constexpr int kSize = 12;

    explicit stCretFeatureEXItem(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace StructDefines
