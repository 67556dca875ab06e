#include "ui/mining/miningExpDialog.h"

#include "Game.h"
#include "creatures/MainPlayer.h"

namespace ui::mining {

void miningExpDialog::startColl() { m_boIsRuning = true; }

void miningExpDialog::dispose() {
    if (isDisposed()) return;
    m_boIsRuning = false;
    SingletonDialog::dispose();
    if (const auto& p = Game::_mainPlayer()) p->set_m_boIsColl(false);
}

}  // namespace ui::mining
