// An item cell: a panel that holds one item's record. The assist settings use cells of type -99
// for the chosen potions; a cell made from an item base id holds a record with that base and its
// table row.
#pragma once

#include <memory>

#include "StructDefines/stItem.h"
#include "component/K3Panel.h"

namespace ui::item {

class itembox : public component::K3Panel {
public:
    explicit itembox(int type = 0) : m_nType(type) {}

    int m_nType;

    // Shows a record of the item base id (its row of the item table when there is one); 0 shows
    // nothing.
    void setBaseItiemMsg(int id);
    // The record shown, or none.
    const std::shared_ptr<StructDefines::stItem>& getItem() const { return m_item; }
    // Shows nothing.
    void clearItem();
    void dispose() override;

private:
    std::shared_ptr<StructDefines::stItem> m_item;
};

}  // namespace ui::item
