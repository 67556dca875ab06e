// One row of the open-server window's finance page, made from the window's template: two texts
// of the row ("<text 1>=<text 2>=<state>") and, by state, the claim button (0), the not-yet mark
// (1) or the claimed mark (2). The claim asks "chaozhilicai_sys" with "yunOpenserDialog`14,<row>".
#pragma once

#include <memory>
#include <string>

#include "component/K3Panel.h"

namespace rt {
class Event;
}

namespace ui::active {

class YunOpenFinanceCell : public component::K3Panel {
public:
    static constexpr int STATE_CAN = 0;
    static constexpr int STATE_CANT = 1;
    static constexpr int STATE_GOT = 2;

    YunOpenFinanceCell() = default;
    explicit YunOpenFinanceCell(const std::shared_ptr<component::K3Component>& panel);
    std::shared_ptr<component::K3Component> newInstance() const override {
        return std::make_shared<YunOpenFinanceCell>();
    }

    void setInfo(const std::string& str, int index);
    int getState() const { return m_iState; }
    int getIndex() const { return m_index; }
    void onGet(rt::Event& e);

private:
    int m_iState = -1;
    int m_index = -1;
};

}  // namespace ui::active
