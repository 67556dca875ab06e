// One row of the team window's nearby lists, a copy of the row template (panel 97): a nearby
// team (shown by its captain, the team's size in place of a guild, button 148 to apply) or a
// nearby player (button 140 to invite). Its name label (98) shows the name without the server
// tag; the buttons call handle, yq_handle (invite) and sq_handle (apply) with the name as
// received, each when set.
#pragma once

#include <memory>
#include <string>

#include "component/K3Panel.h"
#include "rt/Event.h"
#include "rt/Function.h"
#include "ui/team/TeamRow.h"

namespace component {
class K3Label;
}

namespace ui::team {

class playerNearBycell : public component::K3Panel {
public:
    static constexpr int kPlayerRow = 1;
    static constexpr int kTeamRow = 2;

    playerNearBycell() = default;
    static std::shared_ptr<playerNearBycell> make(const std::shared_ptr<component::K3Component>& tpl);
    void clone(const std::shared_ptr<component::K3Component>& tpl) override;
    std::shared_ptr<component::K3Component> newInstance() const override {
        return std::make_shared<playerNearBycell>();
    }

    // type 1 a player row, 2 a team row.
    void setInfo(const NearbyRow& data, int type);
    static std::string getRealName(const std::string& name);
    void onTouche(rt::Event& e);
    void dispose() override;

    rt::Function handle;
    rt::Function yq_handle;
    rt::Function sq_handle;
    std::string _name;
    std::shared_ptr<component::K3Label> lab_name;
    std::shared_ptr<component::K3Label> lab_job;
    std::shared_ptr<component::K3Label> lab_lvl;
    std::shared_ptr<component::K3Label> lab_gname;
};

}  // namespace ui::team
