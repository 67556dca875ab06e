#include "questMsg/npcdialog.h"

#include <cstdint>

#include "rt/Clock.h"
#include "ui/control.h"

namespace questMsg {

void npcdialog::addTalkText(int nid, const std::string& str, int nScriptid) {
    m_nTalkNpcId = nid;
    m_strTalkText = str;
    m_nScriptId = nScriptid;
}

void npcdialog::autoTaskUpdate() {
    auto hud = ui::control::instance();
    if (!hud || !hud->AutoTask_npccheck) return;
    const int now = rt::getTimer();
    if (int64_t{now} - m_nAutoTaskTime < kAutoTaskMs) return;
    m_nAutoTaskTime = now;
}

}  // namespace questMsg
