// A row of the guild's red-packet records (template panel 201 of "guildDialog"): the player's
// name (label 204), what they did (203) and the amount with its unit (202), in one line.
#pragma once

#include <memory>

#include "component/K3Panel.h"
#include "rt/Value.h"

namespace ui::guild {

class guildHBinfocell : public component::K3Panel {
public:
    static constexpr int kName = 204;
    static constexpr int kDid = 203;
    static constexpr int kAmount = 202;

    void clone(const std::shared_ptr<component::K3Component>& tpl) override;
    std::shared_ptr<component::K3Component> newInstance() const override { return std::make_shared<guildHBinfocell>(); }
    // A record object with the keys Name, type (1 given out, else grabbed) and count.
    void setinfo(const rt::Value& data);
};

}  // namespace ui::guild
