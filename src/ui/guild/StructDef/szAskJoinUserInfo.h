// One applicant to the player's guild (59 bytes): name, sex, job, level, whether online and the
// last logout time.
#pragma once

#include <memory>

#include "network/StructBase.h"
#include "rt/ByteArray.h"

namespace ui::guild::StructDef {

class szAskJoinUserInfo : public network::StructBase {
public:
    static constexpr int kSize = 59;

    // With an array, reads the record from its position and moves the position past it.
    explicit szAskJoinUserInfo(const std::shared_ptr<rt::ByteArray>& data = nullptr);
    int read(const std::shared_ptr<rt::ByteArray>& data) override;
};

}  // namespace ui::guild::StructDef
