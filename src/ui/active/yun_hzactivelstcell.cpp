#include "ui/active/yun_hzactivelstcell.h"

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "ui/godfurnace/godfurnaceDialog.h"

namespace ui::active {

namespace {
const component::K3Label::FilterList& glow() { return starling::utils::K3Filter::nameNativeFilterArr(); }
}  // namespace

yun_hzactivelstcell::yun_hzactivelstcell(const std::shared_ptr<component::K3Component>& tmp)
    : YunContestLstCell(tmp, Ids{4, 98, 117, 115, 318, 120, 0, 118, 168}) {
    statuspic = getLabel(318);
    if (auto l = getLabel(318)) {
        l->setVisible(false);
        l->setNativeFilter(glow());
    }
    if (auto l = getLabel(168)) {
        l->setNativeFilter(glow());
        l->setHVAlign("left");
    }
}

void yun_hzactivelstcell::showRow(int rowIndex) { showOwnItem(rowIndex, -999, {bs_dats.begin(), bs_dats.end()}); }

void yun_hzactivelstcell::onopuiClick(rt::Event&) {
    guardedOpen([] { godfurnace::godfurnaceDialog::getme()->setVisible(true); });
}

}  // namespace ui::active
