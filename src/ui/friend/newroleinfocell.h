// One row of the friends window, a copy of the row template (panel 14 of "ui_newFriends"): the
// player's portrait (panel 15), name without its server tag (16), level (17), job (18) and guild
// (19). A tap on a named row tells every row through the shared dispatcher (the others drop their
// selected look) and then calls handle with the row. An empty row is hidden and ignores taps.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "component/K3Panel.h"
#include "rt/Event.h"
#include "rt/Function.h"
#include "starling/events/EventDispatcher.h"
#include "ui/friend/StructDef/stFindYiJianResult.h"
#include "ui/friend/StructDef/stRelationInfo.h"
#include "ui/team/TeamRow.h"

namespace component {
class K3Label;
}

namespace ui::friend_ {

class newroleinfocell : public component::K3Panel {
public:
    static constexpr const char* kFreshSelect = "UIEVENFRESHSELECTROLE";

    newroleinfocell() = default;
    // A row cloned from the template, hidden; a template without the row's parts is an error.
    static std::shared_ptr<newroleinfocell> make(const std::shared_ptr<component::K3Component>& tpl);
    void clone(const std::shared_ptr<component::K3Component>& tpl) override;
    std::shared_ptr<component::K3Component> newInstance() const override {
        return std::make_shared<newroleinfocell>();
    }
    std::string className() const override { return "ui.friend::newroleinfocell"; }

    void ontouched(rt::Event& e);
    // Fills and shows the row as reset and then filled: an entry of a relation list, a
    // recommended player, or a player in sight as copied when the page was built (its id is -1).
    void seinfo(StructDef::stRelationInfo& info);
    void seinfo(StructDef::stFindYiJianResult& info);
    void seinfo(const team::NearbyRow& player);
    bool isSelected() const { return m_bIsSelected; }
    void setSelected(bool value);
    // Empties and hides the row.
    void reset();
    // The portrait "newf_<sex + (job - 1) × 2>".
    void setIcon(int job, int sex);
    static std::string getRealName(const std::string& name);
    void onfreshselect(rt::Event& e);
    void dispose() override;

    // The dispatcher all rows share.
    static const std::shared_ptr<starling::events::EventDispatcher>& eventDispatherProxy();

    // The shown player's id (the low 32 bits of the 64-bit id); -1 when empty or from the map.
    int64_t f_id = -1;
    bool m_bIsSelected = false;
    std::shared_ptr<component::K3Label> lab_name;
    std::shared_ptr<component::K3Label> lab_level;
    std::shared_ptr<component::K3Label> lab_job;
    std::shared_ptr<component::K3Label> lab_stats;
    // Called with the row (as its rt::Value) when a named row is tapped.
    rt::Function handle;
    // The shown player's name as received; empty when the row is empty.
    std::string f_name;

private:
    void show(int64_t id, const std::string& name, int64_t level, int job, int sex, const std::string& guild);
    void setCellBg(const char* image);
};

}  // namespace ui::friend_
