// The recharge window. Only the lock of its purchase cells is here so far, which the channel
// wrapper releases on every payment outcome; the window, its products and its payment paths
// join with the commerce dialogs.
#pragma once

#include "component/SingletonDialog.h"

namespace ui::mall {

class ChongZhiDialog : public component::SingletonDialog<ChongZhiDialog> {
public:
    ChongZhiDialog() : SingletonDialog("ChongZhiDialog") {}

    // Locks (true) or unlocks (false) the purchase cells while a payment runs.
    void lockCell(bool b) { m_cellsLocked = b; }
    bool cellsLocked() const { return m_cellsLocked; }

private:
    bool m_cellsLocked = false;
};

}  // namespace ui::mall
