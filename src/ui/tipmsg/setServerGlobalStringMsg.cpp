#include "ui/tipmsg/setServerGlobalStringMsg.h"

#include "rt/Clock.h"
#include "starling/utils/sprintf.h"
#include "ui/alertdialogmanager.h"
#include "ui/tipmsg/stagenoticelabel.h"
#include "ui/tipmsg/tipmsgStaticClass.h"

namespace ui::tipmsg {

void setServerGlobalStringMsg(std::string_view szstr, int nloc,
                              const std::shared_ptr<component::K3Dialog>& dialog,
                              std::span<const rt::Value> rest) {
    if (szstr.empty()) return;
    const int now = rt::getTimer();
    if (szstr == tipmsgStaticClass::m_nLastStr &&
        now - tipmsgStaticClass::m_nDelayCount < kRepeatWindowMs && nloc != 6 && nloc != 13) {
        return;
    }
    tipmsgStaticClass::m_nDelayCount = now;
    tipmsgStaticClass::m_nLastStr = std::string(szstr);
    const std::string text = starling::utils::sprintf(szstr, rest);
    switch (nloc) {
        case 1:
        case 2:
            return;
        case 3:
            alertdialogmanager::setAlertDialog(dialog, text);
            return;
        default:
            stagenoticelabel::getMe()->setValue(text);
            return;
    }
}

}  // namespace ui::tipmsg
