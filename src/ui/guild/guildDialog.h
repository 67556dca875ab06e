// The own guild's window. Only its opening is here so far (the server's opendialog and the
// dialog registry reach it); its layout and content join with its feature.
#pragma once

#include "component/SingletonDialog.h"

namespace ui::guild {

class guildDialog : public component::SingletonDialog<guildDialog> {
public:
    guildDialog() : SingletonDialog("guildDialog") {}
};

}  // namespace ui::guild
