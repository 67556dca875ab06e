#include "ui/active/yun_bsactivelstcell.h"

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "ui/godfurnace/godfurnaceDialog.h"

namespace ui::active {

namespace {
const component::K3Label::FilterList& glow() { return starling::utils::K3Filter::nameNativeFilterArr(); }
}  // namespace

yun_bsactivelstcell::yun_bsactivelstcell(const std::shared_ptr<component::K3Component>& tmp)
    : YunContestLstCell(tmp, Ids{3, 97, 107, 113, 317, 110, 0, 108, 167}) {
    statuspic = getLabel(317);
    if (auto l = getLabel(317)) {
        l->setVisible(false);
        l->setNativeFilter(glow());
    }
    if (auto l = getLabel(167)) {
        l->setNativeFilter(glow());
        l->setHVAlign("left");
    }
}

void yun_bsactivelstcell::showRow(int rowIndex) { showOwnItem(rowIndex, -99, {bs_dats.begin(), bs_dats.end()}); }

void yun_bsactivelstcell::onopuiClick(rt::Event&) {
    guardedOpen([] { godfurnace::godfurnaceDialog::getme()->setVisible(true); });
}

}  // namespace ui::active
