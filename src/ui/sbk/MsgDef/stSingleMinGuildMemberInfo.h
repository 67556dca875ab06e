// One member of a battle team (116 bytes): name, job, sex, level, post, alias, fight power, rank,
// whether online and whether ready for the match.
#pragma once

#include <memory>

#include "network/StructBase.h"
#include "rt/ByteArray.h"

namespace ui::sbk::MsgDef {

class stSingleMinGuildMemberInfo : public network::StructBase {
public:
    static constexpr int kSize = 116;

    // With an array, reads the record from its position and moves the position past it.
    explicit stSingleMinGuildMemberInfo(const std::shared_ptr<rt::ByteArray>& data = nullptr);
    int read(const std::shared_ptr<rt::ByteArray>& data) override;
};

}  // namespace ui::sbk::MsgDef
