// The rankings dialog. Only its message handler is here so far: the rankings are not built into
// the client yet, so every message of the rankings family (module 32) is noted as unhandled and
// dropped.
#pragma once

#include <memory>

#include "component/K3Dialog.h"
#include "rt/ByteArray.h"

namespace ui::rank {

class rankCenterDialog : public component::K3Dialog {
public:
    rankCenterDialog() : K3Dialog("rankCenterDialog") {}
    std::string className() const override { return "ui.rank::rankCenterDialog"; }

    // The singleton, made on first use.
    static std::shared_ptr<rankCenterDialog> getme();
    static std::shared_ptr<rankCenterDialog> instance();

    // Takes every message of the family; keeps no reference to bytes.
    void MsgProcess(int value, const std::shared_ptr<rt::ByteArray>& bytes);

protected:
    void onClose() override;
};

}  // namespace ui::rank
