// The extra appearance items of one creature (0x0204, 16 bytes and the items): its temporary id
// and dwCount, then dwCount items of 12 bytes (stCretFeatureEXItem). Reading copies the id into
// the member dwTmpId and fills FeatureExArr in order; a count beyond the bytes received throws
// RangeError 2006 before any item is made.
#pragma once

#include <memory>
#include <vector>

#include "StructDefines/stCretFeatureEXItem.h"
#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace MsgDefines::AvatarMsgs {

class stCretFeatureEx : public network::Struct {
public:
    static constexpr int value = 0x0204;

    explicit stCretFeatureEx(const std::shared_ptr<rt::ByteArray>& data = nullptr);

    // Reads the fixed part, then the items; answers the position after them.
    int read(const std::shared_ptr<rt::ByteArray>& data) override;
    // Clears the message and empties FeatureExArr.
    void Clear() override;

    int dwTmpId = 0;
    std::vector<std::shared_ptr<StructDefines::stCretFeatureEXItem>> FeatureExArr;
};

}  // namespace MsgDefines::AvatarMsgs
