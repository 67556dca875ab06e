// One tier of the festival window's whole-people purchase: a copy of the tier template with an
// award item cell at its top left, a description label (the server's rich text, with the name glow
// and tighter lines) and a claim button centred in the cell. The tier text is
// "<index>-<id>=<count>=<binding>-<description>"; the claim button's look follows the tier's state
// (0 claimable; 1 not yet; 2 claimed, with the claimed caption) and a tap on an active button calls
// the window's handler with the cell. The cell starts hidden; the window shows it once filled.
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

class YunPeoPurchaseCell : public component::K3Panel {
public:
    static constexpr uint32_t COLOR_BTN = 0xffffcc;
    static constexpr uint32_t COLOR_UNENABLE = 0x999999;
    static constexpr int STATE_CAN = 0;
    static constexpr int STATE_CANT = 1;
    static constexpr int STATE_GOT = 2;
    static constexpr double kDesLeading = -4;
    // Ids inside the tier template and the button's images.
    struct ComTbl {
        int des = 0;
        int btn = 0;
        std::string can;
        std::string cant;
    };

    explicit YunPeoPurchaseCell(const std::shared_ptr<component::K3Component>& tpl = nullptr);

    void setComTbl(const ComTbl& tbl, const rt::Function& handler);
    // The tier text; an empty one changes nothing.
    void setInfo(const std::string& info);
    void setState(int state);
    int getIndex() const { return m_iIndex; }
    void onGet(rt::Event& e);
    void dispose() override;

    int m_iIndex = -1;
    std::shared_ptr<item::itembox> m_cItem;
    std::shared_ptr<component::K3Label> m_cDesLabel;
    std::shared_ptr<component::K3Button> m_cGetBtn;
    rt::Function m_fGetHandler;
    const ComTbl* m_tbl = nullptr;
};

}  // namespace ui::active
