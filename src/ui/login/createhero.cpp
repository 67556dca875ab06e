#include "ui/login/createhero.h"

#include "Kelb_Main.h"
#include "network/TcpSock.h"
#include "ui/login/selectrole.h"

namespace ui::login {

void createhero::onBack(rt::Event*) {
    moveto(Kelb_Main::StageWidth, static_cast<int>(y()), 250);
    const auto roles = selectrole::getme();
    if (roles->Players.empty()) {
        network::TcpSock::getMe()->close();
        Kelb_Main::SetGameProgress(Kelb_Main::PROG_LOGIN, false);
        return;
    }
    if (!Kelb_Main::isReconnect) roles->setVisible(true);
    roles->moveto(static_cast<int>((Kelb_Main::StageWidth - roles->width()) * 0.5), static_cast<int>(roles->y()), 250);
}

}  // namespace ui::login
