/*
 * Hands the furnace row's child ids to the shared row class and uses its helpers to draw the item
 * and open the furnace.
 */
#include "ui/active/yun_hzactivelstcell.h"

namespace ui::active {

yun_hzactivelstcell::yun_hzactivelstcell(const std::shared_ptr<component::K3Component>& tmp)
    : YunContestLstCell(tmp, Ids{4, 98, 117, 115, 318, 120, 0, 118, 168}) {
    initMarks(318, 168);
}

void yun_hzactivelstcell::showRow(int rowIndex) { showOwnItem(rowIndex, -999, {bs_dats.begin(), bs_dats.end()}); }

void yun_hzactivelstcell::onopuiClick(rt::Event&) { openFurnace(); }

}  // namespace ui::active
