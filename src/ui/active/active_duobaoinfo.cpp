/*
 * Builds the treasure-snatch side panel, fills in its description and travel target, then applies
 * a style left waiting in the shared control state.
 */
#include "ui/active/active_duobaoinfo.h"

#include "ui/control.h"

namespace ui::active {

const ActivityMapLook active_duobaoinfo::kLook{"ui_duobaoDialog", 3, 4, 6, 216, "tarinfo_rBtn", "tarinfo_lBtn", "dbqbinfo", 250, 154};

void active_duobaoinfo::LoadokInit() {
    ActivityMapPanel::LoadokInit();
    (void)requireControl<component::K3Panel>(kStylePanel, "panel");
    showinfo();
    const auto hud = control::getme();
    if (hud->DuoBao_info >= 1) {
        setStyle(hud->DuoBao_info);
        // Marks the waiting style as used, so a panel built later does not apply it again.
        hud->DuoBao_info = -1;
    }
}

void active_duobaoinfo::setStyle(int type) {
    if (type < 1 || type > 3 || isDisposed()) return;
    if (const auto p = getPanel(kStylePanel)) p->setBgImage("tarinfo_type" + std::to_string(type) + "_str", "1", false);
}

void active_duobaoinfo::showinfo() {
    describe();
    outStr = activitymap::travelTarget("duobaostr", outStr);
}

}  // namespace ui::active
