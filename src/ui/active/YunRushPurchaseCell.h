// One row of an event window's rush purchase list: an offered item (its cell and its name), the
// price text as the server sent it, the row template's fixed text, and a buy button whose look
// and touchability follow the row's state (0 buyable, anything else spent). A tap on an active
// button calls the window's buy handler with the row.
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

namespace ui::active {

class YunRushPurchaseCell : public component::K3Panel {
public:
    static constexpr int STATE_CAN = 0;
    static constexpr int STATE_CANT = 1;
    static constexpr uint32_t COLOR_ENABLE = 0xffffcc;
    static constexpr uint32_t COLOR_UNENABLE = 0x999999;
    // Ids inside the row template and the button's images.
    struct ComTbl {
        int name = 0;
        int money = 0;
        int text = 0;
        int item = 0;
        int buyBtn = 0;
        std::string can;
        std::string cant;
    };

    explicit YunRushPurchaseCell(const std::shared_ptr<component::K3Component>& tpl);

    void setComTbl(const ComTbl& tbl);
    // The row text "<price>-<id>=<count>=<binding>[-...]" (only the first item shows), the row
    // number (from 1) and the buy handler (called with this row; may be empty).
    void setInfo(const std::string& data, int index, const rt::Function& handler);
    void setState(int state);
    int getIndex() const { return m_iIndex; }
    void onBuy(rt::Event& e);
    void dispose() override;

    int m_iIndex = -1;
    std::shared_ptr<component::K3Label> m_cNameLabel;
    std::shared_ptr<component::K3Label> m_cMoneyLabel;
    std::shared_ptr<component::K3Panel> m_cItemPanel;
    std::shared_ptr<component::K3Button> m_cBuyBtn;
    rt::Function m_fBuyHandler;
    const ComTbl* m_tbl = nullptr;
};

}  // namespace ui::active
