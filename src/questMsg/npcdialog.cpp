#include "questMsg/npcdialog.h"

namespace questMsg {

void npcdialog::addTalkText(int nid, const std::string& str, int nScriptid) {
    m_nTalkNpcId = nid;
    m_strTalkText = str;
    m_nScriptId = nScriptid;
}

}  // namespace questMsg
