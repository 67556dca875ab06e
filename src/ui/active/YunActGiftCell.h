// One tier row of an event window's gift list, a copy of the window's row template: the tier's
// condition text (the server's value through the activity's format), its award items and its
// state: the claim button (0), the cannot-claim label (1) or the claimed label (2). A new row
// shows none of the three until its first state. A tap on the button calls the window's claim
// handler with the row.
#pragma once

#include <memory>
#include <string>

#include "component/K3Panel.h"
#include "rt/Event.h"
#include "rt/Function.h"

namespace component {
class K3Button;
class K3Label;
}  // namespace component

namespace ui::active {

class YunActGiftCell : public component::K3Panel {
public:
    static constexpr int STATE_CAN = 0;
    static constexpr int STATE_CANT = 1;
    static constexpr int STATE_GOT = 2;
    static constexpr double kItemPitch = 93;
    static constexpr double kItemScale = 0.9;
    // Ids inside the row template.
    struct ComTbl {
        int label = 0;
        int panel = 0;
        int getBtn = 0;
        int gotLabel = 0;
        int cantLabel = 0;
    };

    explicit YunActGiftCell(const std::shared_ptr<component::K3Component>& tpl);

    void setComTbl(const ComTbl& tbl);
    // The row text "<value>-<id>=<count>=<binding>-...", the row number (from 1), the claim
    // handler (called with this row; may be empty) and the condition format.
    void setInfo(const std::string& data, int index, const rt::Function& handler, const std::string& format);
    void showInfo(const std::string& data);
    void setState(int state);
    int getIndex() const { return m_iIndex; }
    void onGet(rt::Event& e);
    void dispose() override;
    // The state's mark of a row: the button for 0, the claimed label for 2, the cannot label
    // for 1; any other value shows none of them.
    static void showState(const std::shared_ptr<component::K3Button>& getBtn,
                          const std::shared_ptr<component::K3Label>& got,
                          const std::shared_ptr<component::K3Label>& cant, int state);

    int m_iIndex = -1;
    std::shared_ptr<component::K3Button> m_cGetBtn;
    std::shared_ptr<component::K3Panel> m_cAwardPanel;
    std::shared_ptr<component::K3Label> m_cLabel;
    std::shared_ptr<component::K3Label> m_cGotLabel;
    std::shared_ptr<component::K3Label> m_cCantLabel;
    rt::Function m_fGetHandler;
    std::string m_sFormat;

private:
    // The row text whose items the award panel shows.
    std::string m_sShown;
};

}  // namespace ui::active
