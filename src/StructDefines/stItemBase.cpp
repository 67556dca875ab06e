#include "StructDefines/stItemBase.h"

#include <algorithm>

#include "rt/Clock.h"

namespace StructDefines {

void stItemBase::SetColdTime(int32_t nMSecond) {
    const int64_t d = std::max<int64_t>(nMSecond, coldtime);
    // The time still to cool, with the span since the start taken across the clock's wrap.
    if (int64_t{m_nColdTime} - rt::msSince(m_nStartTime) < d) {
        m_nStartTime = rt::getTimer();
        m_nColdTime = static_cast<int32_t>(d);
    }
}

bool stItemBase::isColdIng() const {
    return rt::msSince(m_nStartTime) < m_nColdTime;
}

const std::string& stItemBase::showname() {
    if (_showname.empty()) _showname = name.substr(0, name.find('_'));
    return _showname;
}

}  // namespace StructDefines
