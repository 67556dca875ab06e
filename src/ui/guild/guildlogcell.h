// A row of the guild storage's donation log (template panel 115 of "guildDialog"): the date of
// the entry (label 116) and who did what with which item (label 117, rich text in the item's
// name colour).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "component/K3Panel.h"

namespace ui::guild {

namespace StructDef {
class stDonateLog;
}

class guildlogcell : public component::K3Panel {
public:
    static constexpr int kDate = 116;
    static constexpr int kText = 117;

    void clone(const std::shared_ptr<component::K3Component>& tpl) override;
    // Shows the entry; parity (the entry's index modulo 2) is not used.
    void setinfo(const std::shared_ptr<StructDef::stDonateLog>& log, int parity);

    // The local date of a time in seconds since 1970: year, "system" 139, month, 140, day, 141.
    static std::string dateText(std::uint32_t seconds);
    // The action's text: "system" 142 to 144 for actions 0 to 2, else "".
    static std::string actionText(int action);

    // The item-table id of the logged item (-1 until an entry with an item base is shown).
    int _id = -1;
};

}  // namespace ui::guild
