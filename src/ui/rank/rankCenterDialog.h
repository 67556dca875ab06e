// The rankings dialog. Only its message handler is here so far: the rankings are not built into
// the client yet, so every message of the rankings family (module 32) is noted as unhandled and
// dropped.
#pragma once

#include <memory>

#include "component/SingletonDialog.h"
#include "rt/ByteArray.h"

namespace ui::rank {

class rankCenterDialog : public component::SingletonDialog<rankCenterDialog> {
public:
    rankCenterDialog() : SingletonDialog("rankCenterDialog") {}

    // Takes every message of the family; keeps no reference to bytes.
    void MsgProcess(int value, const std::shared_ptr<rt::ByteArray>& bytes);

};

}  // namespace ui::rank
