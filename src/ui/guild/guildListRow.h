// A row of one of the guild window's paged lists (members, join requests, all guilds). The
// window makes five of each list from the row's class, copies the list's template panel into
// each (clone), and feeds them the records of a page.
#pragma once

#include <memory>

#include "component/K3Panel.h"
#include "network/StructBase.h"

namespace ui::guild {

class guildListRow : public component::K3Panel {
public:
    // Shows one record of the list.
    virtual void setinfo(const std::shared_ptr<network::StructBase>& record) = 0;
    // Empties and hides the row.
    virtual void resetInfo() = 0;
};

}  // namespace ui::guild
