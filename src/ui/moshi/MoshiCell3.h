// A material cell of the demon ornament window's recipe detail: a copy of the material cell
// template with the material's icon in panel 56, its count as "owned/needed", and label 22, the
// marker shown while fewer are owned than needed.
#pragma once

#include <memory>
#include <string>

#include "component/K3Panel.h"

namespace component {
class K3Label;
}
namespace ui::item {
class itembox;
}

namespace ui::moshi {

class MoshiCell3 : public component::K3Panel {
public:
    explicit MoshiCell3(const std::shared_ptr<component::K3Component>& tpl = nullptr);

    void setInfo(const std::string& id, const std::string& value, const std::string& max);
    std::shared_ptr<component::K3Component> newInstance() const override;

    std::shared_ptr<component::K3Label> m_lab;
    std::shared_ptr<component::K3Panel> m_pan;
    // The icon the last setInfo added.
    std::shared_ptr<item::itembox> icon;
};

}  // namespace ui::moshi
