// What a gift row and a rank row of the event windows share: a copy of the window's row template
// with an award panel of display-only item cells, the claim button and the claimed and
// cannot-claim labels that show the row's state (0 claimable, 1 cannot, 2 claimed; a new row
// shows none until its first state), and the window's claim handler, called with the row when
// the button is tapped.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "component/K3Panel.h"
#include "rt/Event.h"
#include "rt/Function.h"

namespace component {
class K3Button;
class K3Label;
}  // namespace component

namespace ui::active {

class YunActAwardRow : public component::K3Panel {
public:
    static constexpr int STATE_CAN = 0;
    static constexpr int STATE_CANT = 1;
    static constexpr int STATE_GOT = 2;

    explicit YunActAwardRow(const std::shared_ptr<component::K3Component>& tpl);

    int getIndex() const { return m_iIndex; }
    void onGet(rt::Event& e);
    void dispose() override;

    int m_iIndex = -1;
    std::shared_ptr<component::K3Button> m_cGetBtn;
    std::shared_ptr<component::K3Panel> m_cAwardPanel;
    std::shared_ptr<component::K3Label> m_cGotLabel;
    std::shared_ptr<component::K3Label> m_cCantLabel;
    rt::Function m_fGetHandler;

protected:
    // The award panel, the button (hidden, its taps to onGet) and the state labels (hidden, with
    // the name glow) by their template ids.
    void takeParts(int panel, int getBtn, int gotLabel, int cantLabel);
    // The button for 0, the claimed label for 2, the cannot label for 1; any other value none.
    void showState(int state);
    // One item cell per award entry of the row text's fields from 1 on, pitch apart, at the
    // scale; a row text drawn already keeps its cells (a states-only answer redraws every row).
    void showAwards(const std::string& data, const std::vector<std::string>& fields, double pitch, double scale);

private:
    std::string m_sShown;
};

}  // namespace ui::active
