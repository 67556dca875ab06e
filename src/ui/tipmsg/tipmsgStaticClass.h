// The repeat filter of setServerGlobalStringMsg: the last text passed and when.
#pragma once

#include <string>

namespace ui::tipmsg {

class tipmsgStaticClass {
public:
    tipmsgStaticClass() = delete;
    static inline std::string m_nLastStr;
    // getTimer() when m_nLastStr was passed.
    static inline int m_nDelayCount = 0;
};

}  // namespace ui::tipmsg
