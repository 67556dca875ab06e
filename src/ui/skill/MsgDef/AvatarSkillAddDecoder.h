// A skill is added or changed (0x0299, 25 bytes): its record (skilllvl, bound).
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"
#include "ui/skill/StructDef/stSkillLvl.h"

namespace ui::skill::MsgDef {

class AvatarSkillAddDecoder : public network::Struct {
public:
    static constexpr int value = 0x0299;

    explicit AvatarSkillAddDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);
    // Clears the message, then skilllvl, and drops it.
    void Clear() override;

    std::shared_ptr<StructDef::stSkillLvl> skilllvl;
};

}  // namespace ui::skill::MsgDef
