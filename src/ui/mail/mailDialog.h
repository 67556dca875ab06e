// The mail dialog. Only its message handler is here so far: the mail feature is not built into
// the client yet, so every message of the mail family (module 8) is noted as unhandled and
// dropped.
#pragma once

#include <memory>

#include "component/K3Dialog.h"
#include "rt/ByteArray.h"

namespace ui::mail {

class mailDialog : public component::K3Dialog {
public:
    mailDialog() : K3Dialog("mailDialog") {}

    // Takes every message of the family; keeps no reference to pbuf.
    static void ProcessMsg(int ncmd, const std::shared_ptr<rt::ByteArray>& pbuf);
};

}  // namespace ui::mail
