// One recommended player (62 bytes): the 64-bit id, name, level, sex and job.
#pragma once

#include <memory>

#include "network/StructBase.h"
#include "rt/ByteArray.h"

namespace ui::friend_::StructDef {

class stFindYiJianResult : public network::StructBase {
public:
    static constexpr int kSize = 62;

    // With an array, reads the record from its position and moves the position past it.
    explicit stFindYiJianResult(const std::shared_ptr<rt::ByteArray>& data = nullptr);
    int read(const std::shared_ptr<rt::ByteArray>& data) override;
};

}  // namespace ui::friend_::StructDef
