#include "ui/GMDialog.h"

namespace ui {

namespace {

std::shared_ptr<GMDialog>& slot() {
    static std::shared_ptr<GMDialog> s;
    return s;
}

}  // namespace

std::shared_ptr<GMDialog> GMDialog::getme() {
    if (!slot()) slot() = std::make_shared<GMDialog>();
    return slot();
}

std::shared_ptr<GMDialog> GMDialog::instance() { return slot(); }

void GMDialog::onClose() {
    if (slot().get() == this) slot().reset();
}

}  // namespace ui
