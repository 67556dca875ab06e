// A dialog that belongs to the NPC the player talks to: showing it records the main player's
// predicted cell, and CheckNpcDialog (the main player's checkAutoCloseUI, after every step)
// hides it once the player stands kNpcDialogCells or more cells away from that cell in x or in
// y. A dialog never shown, hidden or closing is left alone.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "component/SingletonDialog.h"

namespace component {

struct NpcDialogCell {
    int x = 0;
    int y = 0;
};
inline constexpr int kNpcDialogCells = 6;
// The main player's predicted cell (none without a main player).
std::optional<NpcDialogCell> npcDialogOwnCell();
// Whether the dialog, shown at cell, is to hide now.
bool npcDialogLeftBehind(const K3Dialog& dialog, const std::optional<NpcDialogCell>& cell);

template <class T>
class NpcBoundDialog : public SingletonDialog<T> {
public:
    explicit NpcBoundDialog(std::string layoutName, bool fromLayout = false)
        : SingletonDialog<T>(std::move(layoutName), fromLayout) {}

    void setVisible(bool value) override {
        if (value) m_npcCell = npcDialogOwnCell();
        SingletonDialog<T>::setVisible(value);
    }
    void CheckNpcDialog() {
        if (npcDialogLeftBehind(*this, m_npcCell)) this->setVisible(false);
    }
    // The cell recorded when the dialog was last shown.
    const std::optional<NpcDialogCell>& npcCell() const { return m_npcCell; }

private:
    std::optional<NpcDialogCell> m_npcCell;
};

}  // namespace component
