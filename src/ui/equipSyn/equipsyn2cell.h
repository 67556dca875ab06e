// A product cell of the synthesis window's grid: a copy of the cell template with the product's
// icon in panel 28 and its name in label 25 (the item's name colour); a tap opens the recipe's
// detail view. Reused from the window's pool, it shows the next recipe in place of the last.
#pragma once

#include <memory>

#include "component/K3Panel.h"
#include "mydb_gamecfg.h"
#include "rt/Event.h"

namespace component {
class K3Label;
}
namespace ui::item {
class itembox;
}

namespace ui::equipSyn {

class equipsyn2cell : public component::K3Panel {
public:
    static constexpr int kIcon = 28, kName = 25;

    explicit equipsyn2cell(const std::shared_ptr<component::K3Component>& tmp = nullptr);

    void setinfo(const mydb_gamecfg::Row& obj);
    void onshowequip(rt::Event& e);
    std::shared_ptr<component::K3Component> newInstance() const override;
    void dispose() override;

    std::shared_ptr<component::K3Panel> iconp;
    std::shared_ptr<component::K3Label> lab;
    std::shared_ptr<item::itembox> ibo;
    mydb_gamecfg::Row data;
};

}  // namespace ui::equipSyn
