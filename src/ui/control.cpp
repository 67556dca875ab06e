#include "ui/control.h"

namespace ui {

namespace {

std::shared_ptr<control>& slot() {
    static std::shared_ptr<control> s;
    return s;
}

}  // namespace

std::shared_ptr<control> control::getme() {
    if (!slot()) slot() = std::make_shared<control>();
    return slot();
}

std::shared_ptr<control> control::instance() { return slot(); }

void control::onClose() {
    if (slot().get() == this) slot().reset();
}

}  // namespace ui
