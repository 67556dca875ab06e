/*
 * Moves the id table into a local before disposing its controls, so reentrant lookups find it
 * empty.
 */
#include "component/K3ContentPanel.h"

namespace component {

void K3ContentPanel::dispose() {
    K3Component::dispose();
    ControlTable all = std::move(m_ALlChildren);
    m_ALlChildren.clear();
    for (const auto& [id, c] : all) {
        if (c) c->dispose();
    }
    all.releaseDescending();
}

}  // namespace component
