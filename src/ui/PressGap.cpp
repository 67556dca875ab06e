/*
 * Decides on a press by comparing the clock with one stored time; press leaves that decision to
 * isBtnCanClick.
 */
#include "ui/PressGap.h"

#include <cmath>

#include "rt/Clock.h"
#include "rt/Convert.h"
#include "starling/utils/BdfManager.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace ui {

using starling::utils::BdfManager;

PressGap::PressGap() {
    const double gap = rt::stringToNumber(BdfManager::globalText("system", 241));
    m_iBtnClickGap = std::isfinite(gap) ? gap : 0;
    m_sBtnCantTip = BdfManager::globalText("system", 240);
}

bool PressGap::isBtnCanClick() {
    const int64_t now = rt::nowMs64();
    // A refused press leaves the stored time alone: with gap 500 and a counted press at 1000, 1300
    // is refused and 1500 counts.
    if (static_cast<double>(now - m_iBtnClickTime) < m_iBtnClickGap) return false;
    m_iBtnClickTime = now;
    return true;
}

bool PressGap::press(const std::shared_ptr<component::K3Dialog>& dialog) {
    if (isBtnCanClick()) return true;
    tipmsg::setServerGlobalStringMsg(m_sBtnCantTip, 6, dialog);
    return false;
}

}  // namespace ui
