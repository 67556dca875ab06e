/*
 * Adds a tier icon and a text, both chosen by row index, to the shared contest row, and lets the
 * go button request data for the wings window before showing it.
 */
#include "ui/active/yun_cbactivelstcell.h"

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "ui/godwing/shenyiDialog.h"
#include "ui/lua/LuaScript.h"

namespace ui::active {

yun_cbactivelstcell::yun_cbactivelstcell(const std::shared_ptr<component::K3Component>& tmp)
    : YunContestLstCell(tmp, Ids{2, 96, 100, 112, 314, 103, 122, 0, 0}) {
    initMarks(314, 122);
    statuspic2 = getLabel(122);
    wingIcon = getPanel(101);
}

void yun_cbactivelstcell::showRow(int rowIndex) {
    // The row index is part of the image name, so row 2 takes yunOpen_cb_icon2.
    if (wingIcon) wingIcon->setBgImage("yunOpen_cb_icon" + std::to_string(rowIndex), "1", false);
    if (statuspic2) statuspic2->setText(starling::utils::BdfManager::globalText("yunactivecb", rowIndex));
}

void yun_cbactivelstcell::onopuiClick(rt::Event&) {
    guardedOpen([] {
        lua::LuaScript::sendLuaPack("shuxingxitong_minabandakai", "shenyiDialog`1,9", 1, false, false);
        godwing::shenyiDialog::getme()->setVisible(true);
    });
}

}  // namespace ui::active
