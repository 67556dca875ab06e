// The rows of the treasure points exchange, copies of template panels of its layout. A catalogue
// row (treasureEqCell) holds the item's cell (panel 26), its name in its colour (label 27), the
// cost (label 42: the needed item's name, if any, and the points) and either the exchange button
// (29) or the cannot-pay label (60). A record row (getiteminfo2cell) reads "<player> <exchanged>：
// <item>", the player's server tag taken off; a tap on the item's name opens its detail panel.
#pragma once

#include <memory>
#include <string>

#include "component/K3Panel.h"

namespace component {
class K3Button;
class K3Label;
}  // namespace component

namespace ui::item {
class itembox;
}

namespace ui::treasure {

class treasureEqCell : public component::K3Panel {
public:
    // The needed item that counts as none.
    static constexpr int kNoNeededItem = 20017;

    explicit treasureEqCell(const std::shared_ptr<component::K3Component>& tpl = nullptr);
    std::shared_ptr<component::K3Component> newInstance() const override;

    // The item received, the item also paid (0 or 20017 for none), the points and the entry's
    // index; the button shows when the player's points reach the cost and, with a needed item,
    // the bag holds one.
    void setInfo(int idid, int needid, int jf, int index);
    void onExchange(rt::Event& e);

    std::shared_ptr<item::itembox> m_itbox;
    int m_id = 0;
    // The points the entry costs.
    int m_jf = 0;
    std::shared_ptr<component::K3Button> btn;
    // Labels 27 (name), 42 (cost) and 60 (cannot pay), and panel 26 (the item's holder).
    std::shared_ptr<component::K3Label> m_name, m_cost, m_cannot;
    std::shared_ptr<component::K3Panel> m_holder;
};

class getiteminfo2cell : public component::K3Panel {
public:
    explicit getiteminfo2cell(const std::shared_ptr<component::K3Component>& tpl = nullptr);
    std::shared_ptr<component::K3Component> newInstance() const override;

    // Item id, count (not shown) and player name.
    void setinfo(int itemId, int count, const std::string& name);

    std::shared_ptr<component::K3Label> lmy, lmyl, llmy;
    int _id = 0;
};

}  // namespace ui::treasure
