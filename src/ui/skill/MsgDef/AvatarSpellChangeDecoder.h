// A creature's MP changes by a spell (0x02A4, 25 bytes): its temporary id, the change, MP now and
// its maximum, and whether to show it.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::skill::MsgDef {

class AvatarSpellChangeDecoder : public network::Struct {
public:
    static constexpr int value = 0x02A4;

    explicit AvatarSpellChangeDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::skill::MsgDef
