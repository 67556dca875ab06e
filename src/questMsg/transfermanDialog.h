// The teleporter window (layout "transferm"): a grid of travel destinations read from the text
// table ("transferman" 0: entries "name,command" separated by "#", four to a row), the four fixed
// destinations (buttons 6 to 9) and the two hang-up map entries (buttons 10 and 11). A choice
// hands its command to the travel executor with m_bIsNpcClick and closes the window; an entry
// without a command leaves it open. The NPC's route clears m_bIsNpcClick right after showing
// the window; opened otherwise (the teleport item) it stays true.
#pragma once

#include <memory>
#include <string>

#include "component/SingletonDialog.h"

namespace component {
class K3Panel;
}
namespace rt {
class Event;
}

namespace questMsg {

class transfermanDialog : public component::SingletonDialog<transfermanDialog> {
public:
    static constexpr int GAP_H = 30;
    static constexpr int GAP_V = 38;
    static constexpr int BTN_WIDTH = 227;
    static constexpr int BTN_HEIGHT = 58;

    transfermanDialog();

    void LoadokInit() override;
    void setpayofmoneyTransferman(bool flag) { m_bIsNpcClick = flag; }
    // Builds the destination grid from the text table into m_cBtnGropPanel.
    void initAllBtns();
    void onClose() override;
    void dispose() override;

    std::shared_ptr<component::K3Panel> m_cBtnGropPanel;
    // Passed with every travel command.
    bool m_bIsNpcClick = true;

private:
    void onTransfer(rt::Event& e);
    void onHook(rt::Event& e);
    void __onChangezc(rt::Event& e);
    void closeMe();
};

}  // namespace questMsg
