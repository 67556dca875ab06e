// The guild creation window. Only its flag is here so far: set while the own character has just
// created a guild, cleared once the guild window opened for it.
#pragma once

namespace ui::guild {

class guild2Dialog {
public:
    static inline bool s_isCreate = false;
};

}  // namespace ui::guild
