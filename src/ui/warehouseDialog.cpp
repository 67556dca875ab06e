#include "ui/warehouseDialog.h"

#include "ui/bagsystem/MsgDef/SHItemArrangeEncoder.h"

namespace ui {

void warehouseDialog::__onArrange() {
    auto m = std::make_shared<bagsystem::MsgDef::SHItemArrangeEncoder>();
    m->SetValue("btTabId", 0);
    m->send();
    m->Clear();
}

}  // namespace ui
