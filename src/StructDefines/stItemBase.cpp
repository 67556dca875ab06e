#include "StructDefines/stItemBase.h"

#include <algorithm>

#include "rt/Clock.h"

namespace StructDefines {

void stItemBase::SetColdTime(int32_t nMSecond) {
    const int64_t d = std::max<int64_t>(nMSecond, coldtime);
    const int64_t now = rt::getTimer();
    if (int64_t{m_nStartTime} + m_nColdTime - now < d) {
        m_nStartTime = static_cast<int32_t>(now);
        m_nColdTime = static_cast<int32_t>(d);
    }
}

bool stItemBase::isColdIng() const {
    return int64_t{rt::getTimer()} - m_nStartTime < m_nColdTime;
}

const std::string& stItemBase::showname() {
    if (_showname.empty()) _showname = name.substr(0, name.find('_'));
    return _showname;
}

}  // namespace StructDefines
