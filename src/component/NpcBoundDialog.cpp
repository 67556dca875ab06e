#include "component/NpcBoundDialog.h"

#include <cstdlib>

#include "Game.h"
#include "creatures/MainPlayer.h"

namespace component {

std::optional<NpcDialogCell> npcDialogOwnCell() {
    const auto& p = Game::_mainPlayer();
    if (!p) return std::nullopt;
    return NpcDialogCell{p->m_nNewMapX(), p->m_nNewMapY()};
}

bool npcDialogLeftBehind(const K3Dialog& dialog, const std::optional<NpcDialogCell>& cell) {
    if (!cell || dialog.isDisposed() || !dialog.visible() || dialog.isclosing) return false;
    const auto now = npcDialogOwnCell();
    if (!now) return false;
    return std::abs(now->x - cell->x) >= kNpcDialogCells || std::abs(now->y - cell->y) >= kNpcDialogCells;
}

}  // namespace component
