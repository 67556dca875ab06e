// The recharge buttons of the VIP and recharge gift windows: the main screen closes the window,
// then the recharge window opens as the server's "opendialog`ChongZhiDialog" would open it (the
// bridge refuses it on the cross-server map). A step that throws shows the alert "system" 213
// and takes the dark cover down.
#pragma once

#include <memory>

namespace component {
class K3Dialog;
}

namespace ui::topup {

void openRecharge(const std::shared_ptr<component::K3Dialog>& from);

}  // namespace ui::topup
