/*
 * Hands the stones row's child ids to the shared row class and uses its helpers to draw the item
 * and open the furnace.
 */
#include "ui/active/yun_bsactivelstcell.h"

namespace ui::active {

yun_bsactivelstcell::yun_bsactivelstcell(const std::shared_ptr<component::K3Component>& tmp)
    : YunContestLstCell(tmp, Ids{3, 97, 107, 113, 317, 110, 0, 108, 167}) {
    initMarks(317, 167);
}

void yun_bsactivelstcell::showRow(int rowIndex) { showOwnItem(rowIndex, -99, {bs_dats.begin(), bs_dats.end()}); }

void yun_bsactivelstcell::onopuiClick(rt::Event&) { openFurnace(); }

}  // namespace ui::active
