#include "ui/otherEqinfoDialog.h"

#include "ui/bagsystem/MsgDef/GetOtherPlayerInfoEncoder.h"

namespace ui {

void otherEqinfoDialog::setotherid(const std::string& name) {
    auto m = std::make_shared<bagsystem::MsgDef::GetOtherPlayerInfoEncoder>();
    m->SetValue("btType", 0);
    m->SetValue("szName", name);
    m->send();
    m->Clear();
}

void otherEqinfoDialog::reciveInfo(
    const std::shared_ptr<bagsystem::MsgDef::GetOtherPlayerInfoDecoder>& message) {
    m_info = message;
    setVisible(true);
}

}  // namespace ui
