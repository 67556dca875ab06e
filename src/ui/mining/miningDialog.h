// The mine's NPC window.
// Only its closing when the player walks away from its NPC is here so far; its layout and
// content join with its feature.
#pragma once

#include <memory>

#include "component/NpcBoundDialog.h"
#include "questMsg/StructDef/stQuestInfo.h"

namespace ui::mining {

class miningDialog : public component::NpcBoundDialog<miningDialog> {
public:
    miningDialog() : NpcBoundDialog("miningDialog") {}

    // The mine's quest record (kept until the window's rows join with its feature).
    void setquest(const std::shared_ptr<questMsg::StructDef::stQuestInfo>& info) { m_quest = info; }
    std::shared_ptr<questMsg::StructDef::stQuestInfo> m_quest;
};

}  // namespace ui::mining
