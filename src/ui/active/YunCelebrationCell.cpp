/*
 * Puts the fixed celebration image behind the act button, if one exists.
 */
#include "ui/active/YunCelebrationCell.h"

#include "component/K3Button.h"

namespace ui::active {

void YunCelebrationCell::TempBtnimage() {
    if (m_cBtn) m_cBtn->setBgImage(BTN_IMAGE, "1,21", false);
}

}  // namespace ui::active
