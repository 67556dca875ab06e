#include "ui/tipmsg/setServerGlobalStringMsg.h"

#include "component/SessionScope.h"
#include "rt/Clock.h"
#include "starling/utils/Markup.h"
#include "ui/alertdialogmanager.h"
#include "ui/tipmsg/stagenoticelabel.h"
#include "ui/tipmsg/tipmsgStaticClass.h"

namespace ui::tipmsg {

namespace {

constexpr int kRepeatMs = 1500;

// The repeat filter counts on the run's clock: a run that starts over (its clock from zero again)
// has passed no text yet.
[[maybe_unused]] const bool kJoined = component::SessionScope::join(
    component::Lifetime::Process, "ui.tipmsg::setServerGlobalStringMsg repeat", [] {
        tipmsgStaticClass::m_nLastStr.clear();
        tipmsgStaticClass::m_nDelayCount = 0;
    });

}  // namespace

void setServerGlobalStringMsg(const std::string& szstr, int nloc,
                              const std::shared_ptr<component::K3Dialog>& dialog,
                              std::span<const rt::Value> values) {
    if (szstr.empty()) return;
    const int now = rt::getTimer();
    if (szstr == tipmsgStaticClass::m_nLastStr &&
        rt::timerSpan(tipmsgStaticClass::m_nDelayCount, now) < kRepeatMs && nloc != 6 && nloc != 13) {
        return;
    }
    tipmsgStaticClass::m_nDelayCount = now;
    tipmsgStaticClass::m_nLastStr = szstr;
    // The values are outside text (names above all): they go in escaped.
    using starling::utils::Markup;
    const std::string text = Markup::format(Markup::trusted(szstr), values).str();
    switch (nloc) {
        case 1:
        case 2:
            break;
        case 3:
            alertdialogmanager::setAlertDialog(dialog, text);
            break;
        default:
            stagenoticelabel::getMe()->setValue(text);
            break;
    }
}

}  // namespace ui::tipmsg
