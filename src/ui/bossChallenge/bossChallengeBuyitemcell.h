// A shop row of the boss challenge window: one good of the shop catalogue with its name, price,
// currency picture and item cell; buy asks the server's scripts for it.
#pragma once

#include <memory>
#include <string>

#include "component/K3Panel.h"
#include "rt/Event.h"
#include "rt/Value.h"

namespace component {
class K3Label;
}
namespace ui::item {
class itembox;
}

namespace ui::bossChallenge {

class bossChallengeBuyitemcell : public component::K3Panel {
public:
    explicit bossChallengeBuyitemcell(const std::shared_ptr<component::K3Component>& tpl);

    // record: a catalogue entry (dwItemid, btCostType, dwPrices).
    void setInfo(const rt::Value& record);
    void onBuyItem(rt::Event& e);
    void dispose() override;

    // The currency picture of a cost type, empty for a type without one.
    static std::string currencyImage(int costType);
    // The function text of a purchase, empty for a cost type that is not sold here.
    static std::string buyFunction(int itemId, int costType);

    rt::Value data = rt::Value::null();
    std::shared_ptr<item::itembox> m_cItem;
};

}  // namespace ui::bossChallenge
