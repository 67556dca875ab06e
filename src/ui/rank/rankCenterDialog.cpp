#include "ui/rank/rankCenterDialog.h"

#include "network/UnhandledMessages.h"

namespace ui::rank {

namespace {

std::shared_ptr<rankCenterDialog>& slot() {
    static std::shared_ptr<rankCenterDialog> s;
    return s;
}

}  // namespace

std::shared_ptr<rankCenterDialog> rankCenterDialog::getme() {
    if (!slot()) slot() = std::make_shared<rankCenterDialog>();
    return slot();
}

std::shared_ptr<rankCenterDialog> rankCenterDialog::instance() { return slot(); }

void rankCenterDialog::onClose() {
    if (slot().get() == this) slot().reset();
}

void rankCenterDialog::MsgProcess(int value, const std::shared_ptr<rt::ByteArray>& /*bytes*/) {
    network::UnhandledMessages::note("rankCenterDialog", value);
}

}  // namespace ui::rank
