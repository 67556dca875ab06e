/*
 * Fills a quest window's label and reward panel from one quest record. It holds no state between
 * calls: each call sets the text, empties the panel and then adds the cells again, so both always
 * follow the latest record.
 */
#include "ui/randomStar/QuestTaskView.h"

#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "questMsg/QuestRewards.h"
#include "rt/Log.h"
#include "ui/item/itembox.h"

namespace ui::randomStar {

void showQuestTask(component::K3Label& label, component::K3Panel& holder, const std::string& npcName,
                   const questMsg::StructDef::stQuestInfo& info) {
    label.setHtmlText(npcName + "<br>\t" + info.dis);
    // A record shown again replaces its cells rather than stacking a second set on them.
    holder.removeChildren(0, -1, true);
    // Parsed after the panel is emptied, so a text that fails to parse cannot leave the previous
    // quest's rewards on show.
    const auto rewards = questMsg::questRewards(info.jiangli);
    if (!rewards) {
        rt::trace("quest reward text is not XML, quest id:", info.id, info.jiangli);
        return;
    }
    int k = 0;
    for (const auto& r : *rewards) {
        auto cell = std::make_shared<item::itembox>(item::itembox::kDefaultType);
        cell->isShowOpera = false;
        cell->setItemIdandCount(r.id, r.count, 0, 0, 0);
        // Three rewards land at x 0, 100 and 200.
        cell->setX(k++ * kQuestRewardStep);
        holder.addChild(cell);
    }
}

}  // namespace ui::randomStar
