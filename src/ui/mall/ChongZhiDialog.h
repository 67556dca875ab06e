// The recharge window. Only the lock of its purchase cells is here so far, which the channel
// wrapper releases on every payment outcome; the window, its products and its payment paths
// join with the commerce dialogs.
#pragma once

#include <vector>

#include "component/SingletonDialog.h"

namespace ui::mall {

class ChongZhiDialog : public component::SingletonDialog<ChongZhiDialog> {
public:
    ChongZhiDialog() : SingletonDialog("ChongZhiDialog") {}

    // Locks (true) or unlocks (false) the purchase cells while a payment runs.
    void lockCell(bool b) { m_cellsLocked = b; }
    bool cellsLocked() const { return m_cellsLocked; }

    // A rise of the player's money, which may complete a pending payment (the payment flow
    // joins with the commerce dialogs; the rises are kept, at most kRisesKept, oldest first).
    static constexpr size_t kRisesKept = 64;
    static void checkFinishPay(int moneyValue) {
        if (m_payRises.size() >= kRisesKept) m_payRises.erase(m_payRises.begin());
        m_payRises.push_back(moneyValue);
    }
    static inline std::vector<int> m_payRises;

private:
    bool m_cellsLocked = false;
};

}  // namespace ui::mall
