// A skill's cool-downs (0x02A6, 20 bytes): the skill, the cool-down shared by all skills and the
// skill's own, in milliseconds.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::skill::MsgDef {

class AvatarMagicCold : public network::Struct {
public:
    static constexpr int value = 0x02A6;

    explicit AvatarMagicCold(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::skill::MsgDef
