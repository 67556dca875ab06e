// Shared state of the notice display: the repeat filter of setServerGlobalStringMsg keeps the
// last text passed and the clock time it was passed at.
#pragma once

#include <string>

namespace ui::tipmsg {

class tipmsgStaticClass {
public:
    // The last text passed to setServerGlobalStringMsg.
    static inline std::string m_nLastStr;
    // When it was passed, milliseconds of rt::getTimer().
    static inline int m_nDelayCount = 0;
};

}  // namespace ui::tipmsg
