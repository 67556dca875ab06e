#include "questMsg/npcdialog.h"

namespace questMsg {

namespace {

std::shared_ptr<npcdialog>& slot() {
    static std::shared_ptr<npcdialog> s;
    return s;
}

}  // namespace

std::shared_ptr<npcdialog> npcdialog::getme() {
    if (!slot()) slot() = std::make_shared<npcdialog>();
    return slot();
}

std::shared_ptr<npcdialog> npcdialog::instance() { return slot(); }

void npcdialog::onClose() {
    if (slot().get() == this) slot().reset();
}

void npcdialog::addTalkText(int nid, const std::string& str, int nScriptid) {
    m_nTalkNpcId = nid;
    m_strTalkText = str;
    m_nScriptId = nScriptid;
}

}  // namespace questMsg
