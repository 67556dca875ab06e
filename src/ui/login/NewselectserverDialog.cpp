#include "ui/login/NewselectserverDialog.h"

#include "Kelb_Main.h"
#include "network/TcpSock.h"
#include "rt/Convert.h"
#include "ui/login/createhero.h"
#include "ui/login/selectrole.h"

namespace ui::login {

namespace {

std::shared_ptr<NewselectserverDialog>& slot() {
    static std::shared_ptr<NewselectserverDialog> s;
    return s;
}

}  // namespace

NewselectserverDialog::NewselectserverDialog() : K3Dialog("NewselectserverDialog") {
    addButton(8);
}

std::shared_ptr<NewselectserverDialog> NewselectserverDialog::getme() {
    if (!slot()) slot() = std::make_shared<NewselectserverDialog>();
    return slot();
}

std::shared_ptr<NewselectserverDialog> NewselectserverDialog::instance() { return slot(); }

void NewselectserverDialog::onClose() {
    if (slot().get() == this) slot().reset();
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

}  // namespace ui::login
