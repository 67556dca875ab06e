#include "ui/minimap/minimapDialog.h"

#include "ui/control.h"

namespace ui::minimap {

void minimapDialog::set_m_nPlayState(int v) {
    _nPlayState = v;
    const auto hud = control::getme();
    if (v == PLAYERRUN) {
        if (!hud->getAutoRoad()) hud->StartautoRoad(0, "", 0);
        m_bGotofly = true;
    } else if (hud->getAutoRoad()) {
        hud->StopautoRoad();
    }
}

}  // namespace ui::minimap
