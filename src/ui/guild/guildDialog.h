// The guild window. Only its existence and what the creatures ask of it are here so far; its
// pages join with the guild windows.
#pragma once

#include "component/SingletonDialog.h"

namespace ui::guild {

class guildDialog : public component::SingletonDialog<guildDialog> {
public:
    guildDialog() : SingletonDialog("guildDialog") {}
};

}  // namespace ui::guild
