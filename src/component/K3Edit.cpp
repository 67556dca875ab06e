#include "component/K3Edit.h"

#include "rt/RegExp.h"

namespace component {

void K3Edit::setText(std::string_view value) {
    std::string t(value);
    if (m_boFilter) {
        for (rt::RegExp& re : m_cPatternV()) t = rt::replace(t, re, "*");
    }
    text_ = std::move(t);
}

}  // namespace component
