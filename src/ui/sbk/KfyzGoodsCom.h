// What the two goods cells of the battle hall share (the honour shop's KfyzShopCom and the rank
// goods' KfyzRankBuyCom): a copy of the cell template with an item cell of no container in the
// item holder, a name and a price label, and a buy button. A purchase sends the goods key inside
// the function text ("goumai_sys,<key>()") and then the refresh of its tab; each kind of goods is
// locked for 1000 ms after a purchase by its own static flag of the hall, whose unlock binds no
// window.
#pragma once

#include <memory>
#include <string>

#include "component/K3Panel.h"

namespace rt {
class Event;
}
namespace component {
class K3Label;
}
namespace ui::item {
class itembox;
}

namespace ui::sbk {

class KfyzGoodsCom : public component::K3Panel {
public:
    // The controls of the cell template.
    struct Ids {
        int holder;
        int name;
        int money;
        int buy;
    };

    void dispose() override;

    std::shared_ptr<item::itembox> m_cItem;
    std::shared_ptr<component::K3Label> m_cName;
    std::shared_ptr<component::K3Label> m_cMoney;
    std::string m_key;

protected:
    KfyzGoodsCom(const std::shared_ptr<component::K3Component>& panel, const Ids& ids);
    // The purchase: refused with "system" 240 while the lock is taken; else the goods and the
    // refresh (function, arguments) are sent and the lock is taken for 1000 ms.
    void buy(bool& lock, const char* function, const std::string& arguments);
    virtual void onBuy(rt::Event& e) = 0;
    // The entry's fields split at ",", or none for an empty entry.
    static std::vector<std::string> fields(const std::string& info);
};

}  // namespace ui::sbk
