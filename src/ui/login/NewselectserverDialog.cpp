#include "ui/login/NewselectserverDialog.h"

#include "Kelb_Main.h"
#include "network/TcpSock.h"
#include "rt/Convert.h"
#include "sdk/ljSdk.h"
#include "starling/utils/SystemUtil.h"
#include "ui/login/createhero.h"
#include "ui/login/selectrole.h"
#include "component/K3Button.h"
#include "component/K3Panel.h"

namespace ui::login {

NewselectserverDialog::NewselectserverDialog() : SingletonDialog("NewselectserverDialog") {
    addButton(2);
    addButton(8);
}

void NewselectserverDialog::__onEnter(rt::Event*) {
    Kelb_Main::selectroleid = -1;
    Kelb_Main::selectrolename.clear();
    network::TcpSock::getMe()->ConnectServer(Kelb_Main::szIp,
                                             rt::parseIntLenient(Kelb_Main::nPort));
    Kelb_Main::szLastLoginIP = Kelb_Main::szIp;
    Kelb_Main::nLastLoginPort = Kelb_Main::nPort;
}

void NewselectserverDialog::loginSuccess(bool hasRoles) {
    if (hasRoles) {
        if (!Kelb_Main::isReconnect) selectrole::getme()->setVisible(true);
    } else {
        createhero::getme()->initSelect();
        createhero::getme()->setVisible(true);
    }
}

void NewselectserverDialog::reSendLogin() {
    setVisible(false);
    network::TcpSock::getMe()->close();
    __onEnter(nullptr);
}

void NewselectserverDialog::reset() {
    network::TcpSock::getMe()->close();
    if (auto b = getButton(8)) b->setEnabled(true);
}

void NewselectserverDialog::onLoginPlat(rt::Event*) {
    if (starling::utils::SystemUtil::isWindows()) {
        if (!Kelb_Main::szAccount.empty()) loginISP(Kelb_Main::szAccount);
        return;
    }
    if (auto b = getButton(2)) b->setEnabled(false);
    sdk::ljSdk::login();
}

void NewselectserverDialog::loginISP(const std::string& account) {
    if (auto b = getButton(2)) b->setEnabled(true);
    Kelb_Main::szAccount = account;
}

void NewselectserverDialog::loginFailed() {
    if (auto b = getButton(2)) b->setEnabled(true);
}

void NewselectserverDialog::logout() {
    if (auto b = getButton(2)) b->setEnabled(true);
}

void NewselectserverDialog::setOpenDoor() {
    const auto notice = getPanel(4);
    const auto login = getButton(2);
    if ((!notice || !notice->visible()) && login && login->visible() && !isYYB) onLoginPlat(nullptr);
}

void NewselectserverDialog::onBackChangeServer(rt::Event*) {
    if (auto list = getPanel(5)) list->setVisible(false);
    const auto page = getPanel(6);
    const bool pageHidden = !page || !page->visible();
    if (auto b = getButton(2)) b->setVisible(pageHidden && !isYYB);
    for (int id : {68, 69})
        if (auto b = getButton(id)) b->setVisible(pageHidden && isYYB);
    if (auto first = getPanel(1)) first->setVisible(true);
}

}  // namespace ui::login
