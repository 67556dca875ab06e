// A row of the sea realm's shop: the item (a display cell in panel 4), its name (label 5), its
// price (label 8) and the buy button 7, which asks the server to sell that item.
#pragma once

#include <memory>
#include <string>

#include "component/K3Panel.h"
#include "rt/Event.h"

namespace component {
class K3Label;
}
namespace ui::item {
class itembox;
}

namespace ui::seafantasy {

class seafantasycell : public component::K3Panel {
public:
    explicit seafantasycell(const std::shared_ptr<component::K3Component>& tpl = nullptr);

    // row: "<name>,<item id>,<price>".
    void setInfo(const std::string& row);
    void onshop(rt::Event& e);
    void dispose() override;

    std::shared_ptr<component::K3Panel> m_cpan;
    std::shared_ptr<component::K3Label> m_clabName;
    std::shared_ptr<component::K3Label> m_clabMoney;
    std::shared_ptr<item::itembox> m_cItem;
    // The row's item id as it came.
    std::string itemId;
};

}  // namespace ui::seafantasy
