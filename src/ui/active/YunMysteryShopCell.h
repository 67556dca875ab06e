// One good of an event window's mystery shop, made from the window's cell template: the item
// (a display-only item cell), its name, its price as the server wrote it and the buy button,
// whose look follows the good's state (0 buyable; any other value taken). A tap on the button
// calls the window's buy handler with the cell; the server's answer redraws the state.
#pragma once

#include <memory>
#include <string>

#include "component/K3Panel.h"
#include "rt/Function.h"

namespace rt {
class Event;
}
namespace component {
class K3Button;
class K3Label;
}  // namespace component
namespace ui::item {
class itembox;
}

namespace ui::active {

// A good as the server sent it.
struct ShopGood {
    std::string key;  // sent back when the good is bought
    int id = 0;
    int count = 0;
    int binding = 0;
    std::string consume;  // the price text, shown as it arrives
};

class YunMysteryShopCell : public component::K3Panel {
public:
    static constexpr int STATE_CAN = 0;
    static constexpr int STATE_GOT = 2;
    static constexpr uint32_t COLOR_ENABLE = 0xFFFFCC;
    static constexpr uint32_t COLOR_UNENABLE = 0x999999;
    // Ids inside the cell template and the button's images.
    struct ComTbl {
        int name = 0;
        int item = 0;
        int money = 0;
        int buyBtn = 0;
        const char* can = "";
        const char* cant = "";
    };

    explicit YunMysteryShopCell(const std::shared_ptr<component::K3Component>& panel);

    void setComTbl(const ComTbl& tbl);
    // The good and the handler a tap on the button calls with this cell (may be empty).
    void setInfo(const ShopGood& data, const rt::Function& buyHandler);
    void setState(int state);
    // The good's key as an integer (0 when it is not a number).
    int getKey() const;
    void onBuy(rt::Event& e);
    void dispose() override;

    const ShopGood& data() const { return m_serData; }

    std::shared_ptr<component::K3Label> m_cNameLabel;
    std::shared_ptr<component::K3Panel> m_cItemPanel;
    std::shared_ptr<component::K3Label> m_cMoneyLabel;
    std::shared_ptr<component::K3Button> m_cBuyBtn;
    std::shared_ptr<item::itembox> m_cItem;
    rt::Function m_fBuyHandler;
    ComTbl m_tbl;

private:
    ShopGood m_serData;
};

}  // namespace ui::active
