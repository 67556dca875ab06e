// What the weekly and the travel quest windows show of their quest: the NPC's name and the quest
// text in one label, and the quest's reward items as display cells (type -999, no action
// buttons) side by side, 100 apart, in a holder panel.
#pragma once

#include <string>

#include "questMsg/StructDef/stQuestInfo.h"

namespace component {
class K3Label;
class K3Panel;
}  // namespace component

namespace ui::randomStar {

inline constexpr int kQuestRewardStep = 100;

// The label's rich text becomes npcName + "<br>\t" + the quest text; the holder's earlier cells
// are disposed and one cell per reward item is added. A reward text with malformed markup adds
// no cell and writes one trace line.
void showQuestTask(component::K3Label& label, component::K3Panel& holder, const std::string& npcName,
                   const questMsg::StructDef::stQuestInfo& info);

}  // namespace ui::randomStar
