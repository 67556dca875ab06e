// One player found by a search (70 bytes): id (a double), name, level, sex, job and platform
// marks. The client decodes search results and does not use them.
#pragma once

#include <memory>

#include "network/StructBase.h"
#include "rt/ByteArray.h"

namespace ui::friend_::StructDef {

class stFindResult : public network::StructBase {
public:
    static constexpr int kSize = 70;

    // With an array, reads the record from its position and moves the position past it.
    explicit stFindResult(const std::shared_ptr<rt::ByteArray>& data = nullptr);
    int read(const std::shared_ptr<rt::ByteArray>& data) override;
};

}  // namespace ui::friend_::StructDef
