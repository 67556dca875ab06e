// All skills of the player (0x02A3, 12 bytes and the records): nCount, then nCount skill records
// of 17 bytes (stSkillLvl), each read with its rows before the next. A count below 1 lists no
// skills; one beyond the bytes received throws RangeError 2006 before any record is made.
#pragma once

#include <memory>
#include <vector>

#include "network/Struct.h"
#include "rt/ByteArray.h"
#include "ui/skill/StructDef/stSkillLvl.h"

namespace ui::skill::MsgDef {

class AvatarAllSkillsDecoder : public network::Struct {
public:
    static constexpr int value = 0x02A3;

    explicit AvatarAllSkillsDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);

    // Reads the fixed part, then the records; answers the position after them.
    int read(const std::shared_ptr<rt::ByteArray>& data) override;
    // Clears the message and every record, and empties skills.
    void Clear() override;

    std::vector<std::shared_ptr<StructDef::stSkillLvl>> skills;
};

}  // namespace ui::skill::MsgDef
