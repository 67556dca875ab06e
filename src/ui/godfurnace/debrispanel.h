// One row of the divine furnace's fragment list: a copy of the row template (panel 34 of the
// layout "godfurnace") showing one step of a furnace system's track: the fragment's item cell in
// panel 35, its name in label 36 (in the item's name colour) and the received mark, label 122,
// shown exactly when the step is done.
#pragma once

#include <memory>

#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "ui/item/itembox.h"

namespace ui::godfurnace {

class debrispanel : public component::K3Panel {
public:
    static constexpr int kItemPanel = 35;
    static constexpr int kNameLabel = 36;
    static constexpr int kReceiveLabel = 122;

    debrispanel();

    // Copies the template and binds the row's controls.
    void clone(const std::shared_ptr<component::K3Component>& templetecon) override;
    // Shows item id: its cell, and its name when the item has a base record.
    void setItemID(int id);
    void setIndex(int n) { m_cIndex = n; }
    void setIsReceive(bool b);
    void dispose() override;
    std::shared_ptr<component::K3Component> newInstance() const override { return std::make_shared<debrispanel>(); }

    // The row's step number, counted from 1 over the non-empty entries of the track.
    int m_cIndex = 0;
    int m_nID = 0;
    bool isReceive = false;
    std::shared_ptr<item::itembox> m_cItem;
    std::shared_ptr<component::K3Panel> m_cItempanel;
    std::shared_ptr<component::K3Label> m_cLabel;
    std::shared_ptr<component::K3Label> m_cReceiveLabel;
};

}  // namespace ui::godfurnace
