// What the character panel's tests read of a window's parts by id: a part's background image
// and whether it shows.
#pragma once

#include <string>

#include "component/K3Component.h"
#include "component/K3Dialog.h"

namespace testsupport {

// The background image of the part, "(none)" without such a part.
inline std::string bgOf(const component::K3Dialog& d, int id) {
    const auto c = d.getComponent(id);
    return c ? c->m_BgName : "(none)";
}
// The part exists and is visible.
inline bool shownIn(const component::K3Dialog& d, int id) {
    const auto c = d.getComponent(id);
    return c && c->visible();
}

}  // namespace testsupport
