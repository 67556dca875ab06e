// The guild list for a player without a guild. Only its opening is here so far (the server's opendialog and the
// dialog registry reach it); its layout and content join with its feature.
#pragma once

#include "component/SingletonDialog.h"

namespace ui::guild {

class guild2Dialog : public component::SingletonDialog<guild2Dialog> {
public:
    guild2Dialog() : SingletonDialog("guild2Dialog") {}
};

}  // namespace ui::guild
