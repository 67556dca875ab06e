// The guild list for a player without a guild. Only its opening and its creation flag are here so
// far (the server's opendialog and the dialog registry reach it); its layout and content join
// with its feature.
#pragma once

#include "component/SingletonDialog.h"

namespace ui::guild {

class guild2Dialog : public component::SingletonDialog<guild2Dialog> {
public:
    guild2Dialog() : SingletonDialog("guild2Dialog") {}
    // Set while the own character has just created a guild; cleared once the guild window opened
    // for it.
    static inline bool s_isCreate = false;
};

}  // namespace ui::guild
