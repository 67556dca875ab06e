// The login screen end to end against the test servers: a first start logs in through the test
// panel with the loopback test server (the password check) into role selection and shows the
// notice once; the next start has the account and password back, hides the panel with the logo
// gesture, takes the server list and enters its loopback server (the ticket check).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "Kelb_Main.h"
#include "MsgProc.h"
#include "assetkit/AssetKit.h"
#include "component/K3Edit.h"
#include "component/K3ListBox.h"
#include "devserver/GameServer.h"
#include "devserver/LoginService.h"
#include "network/TcpSock.h"
#include "rt/FileUtil.h"
#include "support/starling/Tap.h"
#include "ui/login/LoginScreenFixture.h"
#include "ui/notice/noticedialog.h"

namespace logintest {
namespace {

using devserver::LoginListService;

class LoginScreenEndToEnd : public LoginScreen {
protected:
    void SetUp() override {
        loginServer.start();
        game.start();
        editionHost = "127.0.0.1:" + std::to_string(loginServer.port());
        use("");
        devserver::LoginOptions options;
        options.accounts["tester"] = {"密码 1", true};
        options.zoneIds = {10999, 22};
        options.roles = {devserver::LoginRole{"hero", 1, 1, 40, 100, {1, 0, 0, 0, 0, 0, 0, 0}}};
        login = std::make_unique<devserver::LoginService>(loginServer, game, options);
        MsgProc::Init();
        LoginScreen::SetUp();
        // The logo the shipped world has beside the client: the player's gesture taps it.
        const char* src = std::getenv("VOMIRA_SOURCE_DIR");
        ASSERT_TRUE(src);
        std::ostringstream o, e;
        ASSERT_EQ(assetkit::AssetKit::run({"picture", std::string(src) + "/assets/textures/logo.json", dir.file("kit/logo.png")}, o, e), 0)
            << e.str();
        const auto png = rt::readFileBytes(dir.file("kit/logo.png"), 1 << 20);
        dir.write("app/logo.png", std::string(png.begin(), png.end()));
    }
    void TearDown() override {
        network::TcpSock::getMe()->close();
        login.reset();
        LoginScreen::TearDown();
    }
    bool session(const std::function<bool()>& done) {
        return waitFor([&] {
            MsgProc::DoMsg();
            return done();
        });
    }

    devserver::GameServer loginServer;
    devserver::GameServer game;
    std::unique_ptr<devserver::LoginService> login;
};

TEST_F(LoginScreenEndToEnd, TheTestPanelThenTheServerListIntoRoleSelection) {
    service.answerNotice(LoginListService::noticeJson("1", "欢迎", "", "0"));
    auto d = restart();
    ASSERT_TRUE(shown(4));
    // The logo comes in over the screen (its loading takes the clock's turns).
    ASSERT_TRUE(testsupport::waitFor(stage.driver(), [&] { return d->getPanel(1)->numChildren() > 0; }, 300,
                                     std::chrono::milliseconds(1), 16));
    // The notice of the first start, closed by its button 1.
    ASSERT_TRUE(waitFor([] { return ui::notice::noticedialog::instance() && ui::notice::noticedialog::instance()->visible(); }));
    {
        // Centred on the screen, in its frame.
        const auto notice = ui::notice::noticedialog::instance();
        stage.frame();
        EXPECT_EQ(notice->x(), (1366 - 940) / 2);
        EXPECT_EQ(notice->y(), (768 - 480) / 2);
        EXPECT_EQ(notice->m_bgImages.size(), 9u);
    }
    ASSERT_TRUE(testsupport::tap(stage, *ui::notice::noticedialog::instance()->getButton(1)));

    // The loopback entry (the edition's, the second) chosen in the drop-down list.
    ASSERT_TRUE(testsupport::tap(stage, *d->getPanel(15)));
    EXPECT_TRUE(shown(13));
    {
        // Open over the account and password fields.
        const auto list = d->getPanel(13);
        ASSERT_TRUE(list->parent());
        EXPECT_EQ(list->parent()->getChildIndex(list.get()), list->parent()->numChildren() - 1);
    }
    const auto rows = d->getPanel(13);
    std::shared_ptr<component::K3Component> loopback;
    for (int i = 0; i < rows->numChildren(); ++i) {
        const auto row = std::dynamic_pointer_cast<component::K3Component>(rows->getChildAt(i));
        if (row && row->getExtendData().isObject() && row->getExtendData().get("ip").toString() == "127.0.0.1")
            loopback = row;
    }
    ASSERT_TRUE(loopback);
    ASSERT_TRUE(testsupport::tap(stage, *loopback));
    EXPECT_FALSE(shown(13));
    EXPECT_EQ(labelText(16), "测试服");
    EXPECT_EQ(Kelb_Main::nPort, std::to_string(loginServer.port()));

    d->m_cAccountEdit->setText("tester");
    d->m_cPasswordEdit->setText("密码 1");
    ASSERT_TRUE(testsupport::tap(stage, *d->getButton(2)));
    ASSERT_TRUE(session([] { return Kelb_Main::g_gameProc == Kelb_Main::PROG_SELCHAR; }));
    EXPECT_TRUE(login->waitForStep("login tester@10999", std::chrono::seconds(1)));
    network::TcpSock::getMe()->close();

    // The next start on the same storage.
    auto servers = LoginListService::servers(22, "127.0.0.1:" + std::to_string(loginServer.port()),
                                             std::vector<int>(21, 105));
    servers[21].tid = "22";
    service.answerServerList(LoginListService::serverListJson("8", servers));
    Kelb_Main::g_gameProc = Kelb_Main::PROG_LOGIN;
    d = restart();
    EXPECT_EQ(d->m_cAccountEdit->text(), "tester");
    EXPECT_EQ(d->m_cPasswordEdit->text(), "密码 1");
    EXPECT_FALSE(ui::notice::noticedialog::instance() && ui::notice::noticedialog::instance()->visible())
        << "the notice shows once per run";
    for (int i = 0; i < 4; ++i) {
        stage.frame(100);
        ASSERT_TRUE(testsupport::tap(stage, *d->getPanel(1)));
    }
    EXPECT_FALSE(shown(4));
    ASSERT_TRUE(testsupport::tap(stage, *d->getButton(2)));
    EXPECT_TRUE(d->isLogined());
    ASSERT_TRUE(waitFor([&] { return d->getListBox(27)->comCount() == 2; }));
    EXPECT_EQ(d->getPanel(32)->numChildren(), 1);
    EXPECT_EQ(NewselectserverDialog::lastServer.get("server_id").toString(), "22");
    EXPECT_EQ(labelText(10), "Server 22(<font color='#00ff00'>流畅</font>)");

    ASSERT_TRUE(testsupport::tap(stage, *d->getButton(8)));
    ASSERT_TRUE(session([] { return Kelb_Main::g_gameProc == Kelb_Main::PROG_SELCHAR; }));
    EXPECT_TRUE(login->waitForStep("login tester@22", std::chrono::seconds(1)));
    EXPECT_TRUE(Kelb_Main::isISP);
}

}  // namespace
}  // namespace logintest
