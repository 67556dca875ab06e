// The activity NPC's talk window.
// Only its closing when the player walks away from its NPC is here so far; its layout and
// content join with its feature.
#pragma once

#include <memory>
#include <string>

#include "component/NpcBoundDialog.h"
#include "questMsg/npcdialog.h"

namespace ui::tongtiantar {

class activenpcNormalDialog : public component::NpcBoundDialog<activenpcNormalDialog> {
public:
    activenpcNormalDialog() : NpcBoundDialog("activenpcNormalDialog") {}
    // The row of the activity-NPC table the window shows (kept until its content joins).
    void setUIinfo(const std::string& id) { m_strUIinfo = id; }
    std::string m_strUIinfo;
    // The texts of a server-described talk the window shows (kept until its content joins).
    void setLuaUIinfo(const std::shared_ptr<questMsg::npcdialog::TalkObj>& talk) { m_luaUIinfo = talk; }
    std::shared_ptr<questMsg::npcdialog::TalkObj> m_luaUIinfo;
};

}  // namespace ui::tongtiantar
