// An award record row of the sea realm's entry window: the record's line (label 37) and, right
// after it, the awarded item's name in its colour (label 46), whose touch opens the item's detail
// panel without action buttons. The record's two texts come from other players and are shown as
// plain text inside the line's markup.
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

class fantasyShow : public component::K3Panel {
public:
    explicit fantasyShow(const std::shared_ptr<component::K3Component>& tpl = nullptr);

    void dispose() override;
    // record: "<text>=<text>=<item base id>". Empty, or with an unknown item, the row is empty.
    void setInfo(const std::string& record);
    void onNameTouch(rt::Event& e);

    std::shared_ptr<component::K3Label> m_cLable;
    std::shared_ptr<component::K3Label> m_cItemName;
    // Holds the awarded item for the detail panel; never on the display.
    std::shared_ptr<item::itembox> m_cItem;
};

}  // namespace ui::seafantasy
