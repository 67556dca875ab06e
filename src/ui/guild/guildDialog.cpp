#include "ui/guild/guildDialog.h"

#include "Game.h"
#include "creatures/MainPlayer.h"

namespace ui::guild {

void guildDialog::updateGuildJF() {
    if (const auto& p = Game::_mainPlayer()) m_nShownJF = p->m_GuildJF;
}

}  // namespace ui::guild
