#include "ui/rank/rankCenterDialog.h"

#include "network/UnhandledMessages.h"

namespace ui::rank {

void rankCenterDialog::MsgProcess(int value, const std::shared_ptr<rt::ByteArray>& /*bytes*/) {
    network::UnhandledMessages::note("rankCenterDialog", value);
}

}  // namespace ui::rank
