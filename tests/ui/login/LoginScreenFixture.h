// The login screen on the headless stage of the shell, with the sample world's layouts, the
// login texts and the test server's login service (server list and notice) as the service the
// settings name. The settings come first, before the shell is made: the application id of a
// fixture (editionAppId) and the platform profile decide the edition the screen sees.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Game/ShellFixture.h"
#include "Kelb_Main.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "devserver/HttpServer.h"
#include "devserver/LoginListService.h"
#include "rt/ByteArray.h"
#include "rt/Charset.h"
#include "rt/HttpTransport.h"
#include "rt/PlatformProfile.h"
#include "rt/Settings.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/SystemUtil.h"
#include "support/Wait.h"
#include "ui/login/NewselectserverDialog.h"

namespace logintest {

using ui::login::NewselectserverDialog;

inline constexpr const char* kDesktopEdition = "com.vomira.kelb.boltra";
inline constexpr const char* kDesktopProfile = "desktop";
inline std::string& editionAppId() {
    static std::string id = kDesktopEdition;
    return id;
}
inline std::string& profileName() {
    static std::string name = kDesktopProfile;
    return name;
}

// The settings and the login service, made before the shell.
class ServiceFirst {
protected:
    ServiceFirst() {
        http.start();
        use("");
    }
    ~ServiceFirst() {
        rt::Settings::setCurrent(rt::Settings());
        rt::PlatformProfile::reset();
        starling::utils::SystemUtil::reset();
    }
    // Installs the settings with extra members of "login" (a JSON text of members, or "").
    void use(const std::string& login) {
        std::string json = R"({"applicationID":")" + editionAppId() +
                           R"(","versionNumber":"1.0.0","name":"Vomira","profile":")" + profileName() +
                           R"(","login":{"serviceUrl":")" + http.url("") +
                           R"(","credentialStore":"memory","testServerA":"10.0.0.1","testServerB":"10.0.0.22",)"
                           R"("registerUrl":"http://reg.test/","preLoginCheckCode":305419896,)"
                           R"("ticketSignKey":"00112233445566778899aabbccddeeff","editionTestServer":")" +
                           editionHost + "\"";
        if (!login.empty()) json += "," + login;
        json += "}}";
        rt::Settings::setCurrent(rt::Settings::loadFromText(json));
        rt::PlatformProfile::setCurrent(rt::PlatformProfile::fromSettings(rt::Settings::current()));
        starling::utils::SystemUtil::reset();
    }

    // The host of the edition's test server.
    std::string editionHost = "127.0.0.1:9";
    devserver::HttpServer http;
    devserver::LoginListService service{http};
};

class LoginScreen : protected ServiceFirst, public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        // The windows show once their atlas is in memory.
        loadKit({"ui_login", "ui_base"});
        installTexts(
            "@node type=system id=158 str= 资源：\r\n"
            "@node type=system id=159 str=版本：\r\n"
            "@node type=system id=160 str=暂无服务器\r\n"
            "@node type=system id=161 str=流畅\r\n"
            "@node type=system id=165 str=维护\r\n"
            "@node type=record_com.vomira.kelb.boltra id=0 str=备案号 1\r\n");
        startGame(Kelb_Main::PROG_LOGIN);
    }

    static void installTexts(const std::string& text) {
        const std::vector<uint8_t> gbk = rt::encodeText(text, "gb2312");
        starling::utils::AssetManager::getme()->addByteArray("string", std::make_shared<rt::ByteArray>(gbk));
        starling::utils::BdfManager::setGlobalString("string");
    }

    // The screen, built (its layout and atlas loaded) and shown as the shell shows it.
    std::shared_ptr<NewselectserverDialog> screen() {
        const auto d = NewselectserverDialog::getme();
        d->setVisible(true);
        stage.frames(3);
        return d;
    }
    // The screen of a new start: the dialog of the run before is closed and the statics start
    // from their initial values, as in a new process.
    std::shared_ptr<NewselectserverDialog> restart() {
        if (auto d = NewselectserverDialog::instance()) d->Close();
        NewselectserverDialog::resetLists();
        Kelb_Main::szAccount.clear();
        Kelb_Main::setSzPassword("");
        return screen();
    }

    // Turns without moving the clock (the screen's timers stand still) until done, with a little
    // real time for the test server's answers.
    bool waitFor(const std::function<bool()>& done) {
        return testsupport::waitFor(stage.driver(), done, 3000, std::chrono::milliseconds(1), 0);
    }
    // Until the screen has taken the answers to its requests (ones that may change nothing
    // visible): no transfer is left, for at most the wait budget of real time. A transfer's end
    // and its terminal event come in the same turn.
    bool answered() {
        const auto idle = [] {
            const auto& transport = rt::HttpTransport::current();
            return transport.runningCount() == 0 && transport.queuedCount() == 0;
        };
        return testsupport::waitWithin(testsupport::kWaitBudget, idle, [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            stage.driver().turn(0);
        });
    }

    std::string labelText(int id) {
        const auto l = NewselectserverDialog::getme()->getLabel(id);
        return l ? l->text() : "(none)";
    }
    bool shown(int id) {
        const auto c = NewselectserverDialog::getme()->getComponent(id);
        return c && c->visible();
    }
};

}  // namespace logintest
