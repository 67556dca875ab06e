#include "component/K3Dialog.h"

namespace component {

bool K3Dialog::useVMPK = true;

std::shared_ptr<K3Button> K3Dialog::getButton(int id) const {
    auto it = buttons_.find(id);
    return it == buttons_.end() ? nullptr : it->second;
}

std::shared_ptr<K3Button> K3Dialog::addButton(int id) {
    auto& b = buttons_[id];
    if (!b) b = std::make_shared<K3Button>(id);
    return b;
}

std::shared_ptr<K3Panel> K3Dialog::getPanel(int id) const {
    auto it = panels_.find(id);
    return it == panels_.end() ? nullptr : it->second;
}

std::shared_ptr<K3Panel> K3Dialog::addPanel(int id) {
    auto& p = panels_[id];
    if (!p) {
        p = std::make_shared<K3Panel>();
        p->setID(id);
    }
    return p;
}

void K3Dialog::Close() {
    if (closed_) return;
    closed_ = true;
    visible_ = false;
    // Keep this object alive until Close returns, even when the slot held the last reference.
    auto self = shared_from_this();
    onClose();
}

}  // namespace component
