// One applicant to the player's battle team (63 bytes): name, sex, job, level, whether online, the
// last logout time and fight power.
#pragma once

#include <memory>

#include "network/StructBase.h"
#include "rt/ByteArray.h"

namespace ui::sbk::MsgDef {

class szAskJoinMinUserInfo : public network::StructBase {
public:
    static constexpr int kSize = 63;

    // With an array, reads the record from its position and moves the position past it.
    explicit szAskJoinMinUserInfo(const std::shared_ptr<rt::ByteArray>& data = nullptr);
    int read(const std::shared_ptr<rt::ByteArray>& data) override;
};

}  // namespace ui::sbk::MsgDef
