// A skill's lock and continuous casting (0x02A9, 14 bytes), in both directions.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::skill::MsgDef {

class stSkillSetCmd : public network::Struct {
public:
    static constexpr int value = 0x02A9;

    explicit stSkillSetCmd(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::skill::MsgDef
