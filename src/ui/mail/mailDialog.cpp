#include "ui/mail/mailDialog.h"

#include "network/UnhandledMessages.h"

namespace ui::mail {

void mailDialog::ProcessMsg(int ncmd, const std::shared_ptr<rt::ByteArray>& /*pbuf*/) {
    network::UnhandledMessages::note("mailDialog", ncmd);
}

}  // namespace ui::mail
