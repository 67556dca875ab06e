#include "ui/login/selectrole.h"

#include "Kelb_Main.h"
#include "MsgDefines/SelectAvaterEncoder.h"
#include "ui/login/createhero.h"
#include "network/TcpSock.h"

namespace ui::login {

void selectrole::clearUser() { Players.clear(); }

void selectrole::pushUser(const std::shared_ptr<StructDefines::stSelectPlayerInfo>& info,
                          int nIdx) {
    if (!info) return;
    auto bytes = info->data();
    bytes->setPosition(0);
    Players[nIdx] = std::make_shared<StructDefines::stSelectPlayerInfo>(bytes);
}

void selectrole::setSelect(int index) {
    auto it = Players.find(index);
    if (it == Players.end()) return;
    m_nSelectID = index;
    m_strSelectName = it->second->GetValue("szName").toString();
}

void selectrole::onBack(rt::Event*) {
    network::TcpSock::getMe()->close();
    Kelb_Main::SetGameProgress(Kelb_Main::PROG_LOGIN, false);
    moveto(Kelb_Main::StageWidth, static_cast<int>(y()), 250);
}

void selectrole::onEnter(rt::Event*) {
    if (m_strSelectName.empty()) {
        createhero::getme()->initSelect();
        createhero::getme()->setVisible(true);
        return;
    }
    if (Kelb_Main::selectroleid != -1 && !Kelb_Main::selectrolename.empty()) {
        m_nSelectID = Kelb_Main::selectroleid;
        m_strSelectName = Kelb_Main::selectrolename;
    }
    // Remembered for a reconnect, which enters again with the same role.
    Kelb_Main::selectroleid = m_nSelectID;
    Kelb_Main::selectrolename = m_strSelectName;
    auto msg = std::make_shared<MsgDefines::SelectAvaterEncoder>();
    msg->SetValue("nselectidx", m_nSelectID);
    msg->SetValue("szName", m_strSelectName);
    msg->SetValue("btmapsubline", Kelb_Main::btSubline);
    msg->send();
    msg->Clear();
}

}  // namespace ui::login
