// The own guild's window. Only its opening is here so far (the server's opendialog and the
// dialog registry reach it); its layout and content join with its feature.
#pragma once

#include <cstdint>

#include "component/SingletonDialog.h"

namespace ui::guild {

class guildDialog : public component::SingletonDialog<guildDialog> {
public:
    guildDialog() : SingletonDialog("guildDialog") {}
    bool isVisible() const { return visible(); }
    // Redraws the guild points from the main player's m_GuildJF (kept until the page joins with
    // the window).
    void updateGuildJF();
    uint32_t m_nShownJF = 0;
};

}  // namespace ui::guild
