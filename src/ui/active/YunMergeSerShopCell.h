// One good of the merged-server window's mystery shop, a copy of the shop's cell template with
// fixed parts: the item (a display-only item cell in panel 38), its name (39), its price as the
// server wrote it (41) and the buy button (42), whose look follows the good's state (0 buyable;
// any other value taken). The cell buys by itself: a tap sends the good's key exactly as the
// server gave it, then the window's red-dot query; the server's answer redraws the state.
#pragma once

#include <cstdint>
#include <memory>

#include "component/K3Panel.h"
#include "ui/active/YunMysteryShopCell.h"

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

class YunMergeSerShopCell : public component::K3Panel {
public:
    static constexpr int STATE_CAN = 0;
    static constexpr int STATE_GOT = 2;
    static constexpr uint32_t COLOR_ENABLE = 0xFFFFCC;
    static constexpr uint32_t COLOR_UNENABLE = 0x999999;
    static constexpr int kItemPanel = 38, kName = 39, kConsume = 41, kBuyBtn = 42;
    static constexpr const char* CAN_IMAGE = "mergeSer_btn1";
    static constexpr const char* CANT_IMAGE = "mergeSer_btnGray1";

    explicit YunMergeSerShopCell(const std::shared_ptr<component::K3Component>& panel);

    void setInfo(const ShopGood& data);
    void setState(int state);
    void onBuy(rt::Event& e);
    void dispose() override;

    const ShopGood& data() const { return m_serData; }

    std::shared_ptr<item::itembox> m_cItem;
    std::shared_ptr<component::K3Label> m_cNameLabel;
    std::shared_ptr<component::K3Label> m_cConsumeLabel;
    std::shared_ptr<component::K3Button> m_cBuyBtn;

private:
    ShopGood m_serData;
};

}  // namespace ui::active
