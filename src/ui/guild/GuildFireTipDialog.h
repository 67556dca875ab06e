// The guild bonfire tip window. Only its opening from the main screen is here so far; its layout and content
// join with its feature.
#pragma once

#include "component/SingletonDialog.h"

namespace ui::guild {

class GuildFireTipDialog : public component::SingletonDialog<GuildFireTipDialog> {
public:
    GuildFireTipDialog() : SingletonDialog("GuildFireTipDialog") {}
};

}  // namespace ui::guild
