// The main screen's members the automatic fight and the potions use: the gathering quest's map
// and the buy-potion marker.
#include "gamemap.h"
#include "ui/control.h"

namespace ui {

namespace {
constexpr int kGatheringMap = 1202;
}

bool control::getYLCJquest() const {
    const auto map = gamemap::ins();
    return map && map->m_nMapID == kGatheringMap;
}

bool control::getBuyDrug() const {
    const auto p = getPanel(kBuyDrugPanel);
    return p && p->visible();
}

void control::setBuyDrug(bool v) {
    if (const auto p = getPanel(kBuyDrugPanel)) p->setVisible(v);
    RefIconNums();
}

}  // namespace ui
