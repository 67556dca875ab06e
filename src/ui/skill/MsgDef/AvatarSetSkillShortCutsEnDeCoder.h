// A short-cut is set (0x029A, 27 bytes), in both directions: the answer's code, the short-cut
// (shortcuts, bound) and the row and column it comes from.
#pragma once

#include <memory>

#include "StructDefines/stShortCuts.h"
#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::skill::MsgDef {

class AvatarSetSkillShortCutsEnDeCoder : public network::Struct {
public:
    static constexpr int value = 0x029A;
    static constexpr int SETSHORTCUTS_SUCCESS = 0;
    static constexpr int SETSHORTCUTS_NOSET = 1;

    explicit AvatarSetSkillShortCutsEnDeCoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);
    // Clears the message and drops shortcuts.
    void Clear() override;

    std::shared_ptr<StructDefines::stShortCuts> shortcuts;
};

}  // namespace ui::skill::MsgDef
