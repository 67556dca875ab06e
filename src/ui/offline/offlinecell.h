// A row of the hang-up window's map list: a copy of the row template (panel 29) whose button 30
// marks the chosen row and whose label 31 shows the map's two caption lines. A tap on the row
// hands its map row to the window's handle.
#pragma once

#include <functional>
#include <memory>

#include "component/K3Panel.h"
#include "rt/DynamicObject.h"

namespace rt {
class Event;
}
namespace component {
class K3Button;
class K3Label;
}  // namespace component

namespace ui::offline {

class offlinecell : public component::K3Panel {
public:
    explicit offlinecell(const std::shared_ptr<component::K3Component>& tpl = nullptr);

    // Takes a map row: adds its monster ids ("ids") and toughness values ("typs"), keeps it and
    // shows its caption.
    void setInfo(const std::shared_ptr<rt::DynamicObject>& row);
    void setbutselt(bool selected);
    void ontoch(rt::Event& e);
    std::shared_ptr<component::K3Component> newInstance() const override;
    void dispose() override;

    std::shared_ptr<component::K3Label> lab;
    std::shared_ptr<component::K3Button> btn;
    // Called with this row on a tap (unset: nothing happens).
    std::function<void(offlinecell&)> handle;
    std::shared_ptr<rt::DynamicObject> Odata;
};

}  // namespace ui::offline
