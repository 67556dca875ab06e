// One offer of the festival window's resource exchange grid: an offer text
// "<index>-<value>-<given item>-<received item>" (item texts "<id>=<count>=<binding>"), the value
// in the label through the format ("active", 18), the two items each scaled to its panel, and an
// exchange button, hidden until the offer is set, whose look and touchability follow the offer's
// state (1 usable, anything else not). A tap on an active button calls the window's handler with
// the offer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "component/K3Panel.h"
#include "rt/Event.h"
#include "rt/Function.h"

namespace component {
class K3Button;
class K3Label;
}  // namespace component
namespace ui::item {
class itembox;
}

namespace ui::active {

class YunResExchangeCell : public component::K3Panel {
public:
    static constexpr uint32_t COLOR_ENABLE = 0xffffcc;
    static constexpr uint32_t COLOR_UNENABLE = 0x999999;
    static constexpr int STATE_CAN = 1;
    static constexpr int STATE_CANT = 0;
    // Ids inside the cell template and the button's images.
    struct ComTbl {
        int label = 0;
        int src = 0;
        int det = 0;
        int btn = 0;
        std::string can;
        std::string cant;
    };

    explicit YunResExchangeCell(const std::shared_ptr<component::K3Component>& tpl);

    void setComTbl(const ComTbl& tbl);
    void setInfo(const std::string& info, const rt::Function& handler);
    const std::string& getIndex() const { return m_sIndex; }
    const std::string& getInfo() const { return m_info; }
    void setState(int state);
    void onExchange(rt::Event& e);
    void dispose() override;

    const ComTbl* m_tbl = nullptr;
    std::shared_ptr<component::K3Label> m_cLabel;
    std::shared_ptr<component::K3Panel> m_cSrcPanel;
    std::shared_ptr<component::K3Panel> m_cDetPanel;
    std::shared_ptr<component::K3Button> m_cBtn;
    std::shared_ptr<item::itembox> m_cSrcItem;
    std::shared_ptr<item::itembox> m_cDetItem;
    std::string m_info;
    std::string m_sIndex;
    rt::Function m_fHandler;
};

}  // namespace ui::active
