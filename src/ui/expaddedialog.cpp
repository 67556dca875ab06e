#include "ui/expaddedialog.h"

#include <cstdint>

#include "rt/Convert.h"
#include "ui/control.h"

namespace ui {

void expaddedialog::getExpValue(double value) {
    nowexpValue = value;
    const auto hud = control::getme();
    originalValue = hud->getExpValue();
    originalMaxValue = hud->getExpMaxValue();
    const int64_t per = rt::toInt32(value / 500);
    addValue = per > 0 ? static_cast<int>(100 * per) : 100;
}

}  // namespace ui
