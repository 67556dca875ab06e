#include "questMsg/transfermanDialog.h"

namespace questMsg {

namespace {

std::shared_ptr<transfermanDialog>& slot() {
    static std::shared_ptr<transfermanDialog> s;
    return s;
}

}  // namespace

std::shared_ptr<transfermanDialog> transfermanDialog::getme() {
    if (!slot()) slot() = std::make_shared<transfermanDialog>();
    return slot();
}

std::shared_ptr<transfermanDialog> transfermanDialog::instance() { return slot(); }

void transfermanDialog::onClose() {
    if (slot().get() == this) slot().reset();
}

}  // namespace questMsg
