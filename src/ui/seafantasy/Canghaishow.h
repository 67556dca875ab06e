// A stage row of the sea realm's entry window: the stage's name with its entry condition (label 28
// on the background panel 43) and its possible rewards as display item cells in the strip 41.
#pragma once

#include <memory>
#include <string>

#include "component/K3Panel.h"

namespace component {
class K3Label;
}

namespace ui::seafantasy {

class Canghaishow : public component::K3Panel {
public:
    static constexpr int ITEM_WIDTH = 66;
    static constexpr int ITEM_HEIGHT = 66;
    static constexpr int ITEM_GAP = 14;

    explicit Canghaishow(const std::shared_ptr<component::K3Component>& tpl = nullptr);

    // id: a map id of the sea-realm table. An id without a row leaves the row empty.
    void setInfo(const std::string& id);
    void dispose() override;

    std::shared_ptr<component::K3Label> m_cLable;
    std::shared_ptr<component::K3Panel> m_cPanle;
};

}  // namespace ui::seafantasy
