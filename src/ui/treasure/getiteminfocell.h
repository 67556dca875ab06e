// The rows of the treasure lottery's two record lists, copies of a template panel of the layout.
// A whole-server row (labels 95, 96, 97) reads "<player> <won>：<item>", the player's server tag
// taken off; an own row (labels 90, 92) reads "<got> <item>". The item's name is underlined in
// its name colour, and a tap on it opens the item's detail panel.
#pragma once

#include <memory>
#include <string>

#include "component/K3Panel.h"

namespace component {
class K3Label;
}

namespace ui::treasure {

class getiteminfocell : public component::K3Panel {
public:
    explicit getiteminfocell(const std::shared_ptr<component::K3Component>& tpl = nullptr);
    std::shared_ptr<component::K3Component> newInstance() const override;

    // Item id, flag and player name: an id or flag of 0 or an empty name empties the row.
    void setinfo(int itemId, int flag, const std::string& name);

    std::shared_ptr<component::K3Label> lmy, lmyl, llmy;
    int _id = 0;
};

class mygetiteminfocell : public component::K3Panel {
public:
    explicit mygetiteminfocell(const std::shared_ptr<component::K3Component>& tpl = nullptr);
    std::shared_ptr<component::K3Component> newInstance() const override;

    // Item id and count: either 0 empties the row.
    void setinfo(int itemId, int count);

    std::shared_ptr<component::K3Label> lmy, lmyl;
    int _id = 0;
};

// The underlined item name in its name colour on a label (rich text), or nothing without an
// item row.
void showItemName(component::K3Label& label, int itemId);
// The detail panel for one unit of that item.
void showItemDetail(int itemId);

}  // namespace ui::treasure
