// A short-cut is taken off (0x029B, 25 bytes), in both directions: the answer's code and the
// short-cut (shortcuts, bound).
#pragma once

#include <memory>

#include "StructDefines/stShortCuts.h"
#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::skill::MsgDef {

class AvatarDelSkillShortCutsEnDeCoder : public network::Struct {
public:
    static constexpr int value = 0x029B;
    static constexpr int SETSHORTCUTS_SUCCESS = 0;
    static constexpr int SETSHORTCUTS_NODEL = 2;

    explicit AvatarDelSkillShortCutsEnDeCoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);
    // Clears the message and drops shortcuts.
    void Clear() override;

    std::shared_ptr<StructDefines::stShortCuts> shortcuts;
};

}  // namespace ui::skill::MsgDef
