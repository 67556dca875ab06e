/*
 * Finds the cell an NPC dialog is anchored to, tells when the player has left it behind, and ends
 * its slide out.
 */
#include "component/NpcBoundDialog.h"

#include <cstdlib>

#include "CreatureManager.h"
#include "Game.h"
#include "creatures/BaseCreature.h"
#include "creatures/MainPlayer.h"
#include "ui/control.h"

namespace component {

std::optional<NpcDialogCell> npcDialogOwnCell() {
    const auto& p = Game::_mainPlayer();
    if (!p) return std::nullopt;
    return NpcDialogCell{p->m_nNewMapX(), p->m_nNewMapY()};
}

std::optional<NpcDialogCell> npcDialogAnchorCell(int npcId) {
    if (npcId != 0) {
        // An NPC that is not found falls through to the player's own cell.
        if (const auto npc = CreatureManager::GetNpcByID(npcId)) return NpcDialogCell{npc->m_nMapX, npc->m_nMapY};
    }
    return npcDialogOwnCell();
}

bool npcDialogLeftBehind(const K3Dialog& dialog, const std::optional<NpcDialogCell>& cell) {
    if (!cell || dialog.isDisposed() || !dialog.visible() || dialog.isclosing) return false;
    const auto now = npcDialogOwnCell();
    if (!now) return false;
    // The axes are tested apart: shown at (10, 10), the dialog hides at (16, 10) but stays at (15,
    // 15).
    return std::abs(now->x - cell->x) >= kNpcDialogCells || std::abs(now->y - cell->y) >= kNpcDialogCells;
}

void npcDialogSlidOut(const std::shared_ptr<K3Dialog>& dialog) {
    if (!dialog) return;
    dialog->isclosing = false;
    if (const auto hud = ui::control::instance()) {
        hud->ClosethisDialog(dialog);
    } else {
        dialog->Close();
    }
}

}  // namespace component
