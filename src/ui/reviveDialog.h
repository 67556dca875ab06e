// The revive dialog (layout "revive"), shown on the over-UI layer while the player's character is
// dead; touches on the map are dropped while it exists. The server fills it and hides it again:
// command 1 "<killer>+<seconds>+<price>+<layout>" shows the killer line, the seconds until the
// automatic revive (label 4) and the revive choices the layout allows (buttons 5 and 6, the price
// in label 8), stops auto-fight and the automatic walk and closes the other windows of the UI
// root; command 2 hides it. Each second the count drops; at 0 and below the automatic revive
// ("FuHuoQianDuan(1)") is asked every second until command 2. Button 5 asks the priced revive in
// place ("2"), button 6 the revive in town ("1").
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "component/SingletonDialog.h"
#include "rt/Event.h"

namespace component {
class K3Label;
}
namespace starling::display {
class Canvas;
}

namespace ui {

class reviveDialog : public component::SingletonDialog<reviveDialog> {
public:
    reviveDialog();

    void LoadokInit() override;
    void OnScriptMsg(const std::vector<std::string>& arr) override;
    // Showing also closes the other windows (closeUnusedDialogs).
    void setVisible(bool value) override;
    void dispose() override;

    // The killer line, the count and the price; starts the count-down.
    void setLabelMSG(const std::string* killname, int money, int t);
    // The buttons and the price label by layout 1 to 4; any other value changes nothing.
    void setButtonLayout(int layout);
    // Closes the visible windows of the UI root but those kept ("revive" 0, "KfyzFighting",
    // "YanmoYu") and hides a still visible chat window.
    void closeUnusedDialogs();
    void start();
    void stop();

    int m_nCount = 0;
    std::shared_ptr<component::K3Label> m_cDislabel;
    std::shared_ptr<starling::display::Canvas> m_cCoverCanvas;
    std::vector<std::string> m_autoResurgence;
    std::string m_strL;
    std::string suffix;
    std::string m_sReviveType = "1";

    // The label's rich text for the current count.
    std::string message() const;
    // One second of the count-down (the stage timer's tick).
    void __onClick();

private:
    void __onRevive(rt::Event& e);
    void showMessage();
};

}  // namespace ui
