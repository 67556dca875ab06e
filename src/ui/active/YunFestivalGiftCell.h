// One gift row of the festival window's festival gift page: a gift text
// "<index>-<consumed item>-<award item>-..." of item texts "<id>=<count>=<binding>", the consumed
// item alone in the consume panel, the award items 91 apart in the award panel (an empty part
// leaves its place empty), and a claim button whose look and touchability follow the row's state
// (0 claimable, anything else not). A tap on an active button calls the window's claim handler
// with the row. The row starts hidden; the window shows it once filled.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "component/K3Panel.h"
#include "rt/Event.h"
#include "rt/Function.h"

namespace component {
class K3Button;
}

namespace ui::active {

class YunFestivalGiftCell : public component::K3Panel {
public:
    static constexpr int STATE_CAN = 0;
    static constexpr int STATE_CANT = 1;
    static constexpr int STATE_GOT = 2;
    static constexpr uint32_t COLOR_ENABLE = 0xffffcc;
    static constexpr uint32_t COLOR_UNENABLE = 0x999999;
    static constexpr int ITEM_GAP = 8;
    // Ids inside the row template and the button's images.
    struct ComTbl {
        int panel = 0;
        int consume = 0;
        int getBtn = 0;
        std::string can;
        std::string cant;
    };

    explicit YunFestivalGiftCell(const std::shared_ptr<component::K3Component>& tpl = nullptr);

    void setComTbl(const ComTbl& tbl, const rt::Function& handler);
    // The gift text; null or empty leaves the row empty.
    void setInfo(const std::string& info);
    void setState(int state);
    int getIndex() const { return m_iIndex; }
    void onGet(rt::Event& e);
    void clearItems();
    void dispose() override;

    int m_iIndex = -1;
    rt::Function m_fGetHandler;
    const ComTbl* m_tbl = nullptr;
    std::shared_ptr<component::K3Button> m_cGetBtn;
    std::shared_ptr<component::K3Panel> m_cConsumePanel;
    std::shared_ptr<component::K3Panel> m_cAwardPanel;
};

}  // namespace ui::active
