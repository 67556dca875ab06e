#include "ui/bag.h"

namespace ui {

namespace {

std::shared_ptr<bag>& slot() {
    static std::shared_ptr<bag> s;
    return s;
}

}  // namespace

std::shared_ptr<bag> bag::getme() {
    if (!slot()) slot() = std::make_shared<bag>();
    return slot();
}

std::shared_ptr<bag> bag::instance() { return slot(); }

void bag::onClose() {
    if (slot().get() == this) slot().reset();
}

}  // namespace ui
