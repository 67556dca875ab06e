/*
 * Adds level contest details to the shared row: the constructor finds the controls and hides both
 * status marks, and showStatus later decides whether the button or one of the marks is seen.
 */
#include "ui/active/yun_djactivelstcell.h"

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"

namespace ui::active {

namespace {
const component::K3Label::FilterList& glow() { return starling::utils::K3Filter::nameNativeFilterArr(); }
}  // namespace

yun_djactivelstcell::yun_djactivelstcell(const std::shared_ptr<component::K3Component>& tmp)
    : YunContestLstCell(tmp, Ids{1, 95, 97, 0, 0, 95, 94, 0, 0}) {
    // The icon panel sits inside panel 165, so it has to be looked up through that holder.
    if (auto holder = getPanel(165)) statuspic = holder->getPanel(93);
    statuspic2 = getLabel(94);
    statuspic3 = getPanel(95);
    statuspic1 = nullptr;
    if (statuspic2) statuspic2->setNativeFilter(glow());
    for (int id : {kNotYet, kGot})
        if (auto l = getLabel(id)) {
            l->setVisible(false);
            l->setNativeFilter(glow());
        }
}

void yun_djactivelstcell::showRow(int rowIndex) {
    if (statuspic) statuspic->setBgImage("yunOpen_cz_icon" + std::to_string(rowIndex), "1", false);
    if (statuspic2) statuspic2->setText(_data.count);
}

// Status 0 shows just the button, 1 just the claimed mark and 2 just the not-yet mark; other
// values hide all three.
void yun_djactivelstcell::showStatus(int status) {
    if (m_suregetBtn) m_suregetBtn->setVisible(status == 0);
    for (int id : {kNotYet, kGot})
        if (auto l = getLabel(id)) l->setVisible(false);
    if (status == 1)
        if (auto l = getLabel(kGot)) l->setVisible(true);
    if (status == 2)
        if (auto l = getLabel(kNotYet)) l->setVisible(true);
}

}  // namespace ui::active
