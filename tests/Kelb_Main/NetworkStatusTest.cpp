// The network status from the device-information substitute on a phone profile: switching the
// network in game closes the connection and starts the reconnect flow; during role selection only
// the signal icon changes.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "Kelb_Main.h"
#include "MsgProc.h"
#include "anes/deviceInfo/deviceInfo.h"
#include "anes/deviceInfo/native/DeviceInfoExtension.h"
#include "devserver/GameServer.h"
#include "network/TcpSock.h"
#include "rt/ExtensionHost.h"
#include "rt/FrameDriver.h"
#include "rt/PlatformProfile.h"
#include "rt/Settings.h"
#include "support/TempDir.h"

namespace {

using anes::deviceInfo::deviceInfo;
using anes::deviceInfo::native::DeviceInfoExtension;

// Here the status takes the whole way from the extension to Kelb_Main, with a real connection to
// the test server, where the other tests send the event themselves.
class NetworkStatus : public ::testing::Test {
protected:
    void SetUp() override {
        dir.installRoots();
        // The profile has to be in place before the device information is reset and asked again,
        // as the phone substitute depends on it.
        rt::Settings::setCurrent(rt::Settings::loadFromText(R"({"profile":"ios"})"));
        rt::PlatformProfile::setCurrent(rt::PlatformProfile::fromSettings(rt::Settings::current()));
        deviceInfo::reset();
        server.start();
        Kelb_Main::getme()->continueInit();
        ASSERT_TRUE(deviceInfo::isSupported()) << "the context reports the network at once";
        settle();
    }
    // All of this is shared by the whole process. Without the reset, later tests would run with
    // the phone profile or in the middle of a reconnect.
    void TearDown() override {
        MsgProc::reconnectFinished();
        Kelb_Main::isReconnect = false;
        network::TcpSock::getMe()->close();
        deviceInfo::reset();
        rt::PlatformProfile::reset();
        rt::Settings::setCurrent(rt::Settings());
    }
    // A status passes through the extension's background work and then a turn of the driver. Three
    // rounds let work that one round queues be finished in the next.
    void settle() {
        for (int i = 0; i < 3; ++i) {
            rt::ExtensionHost::instance().drainBackground();
            driver.turn();
        }
    }
    void connect() {
        auto sock = network::TcpSock::getMe();
        sock->ConnectServer("127.0.0.1", server.port());
        ASSERT_TRUE(driver.runUntil([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return sock->connected();
        }));
    }

    // Members are destroyed in reverse order, so the server goes first and the folder last.
    testsupport::TempDir dir;
    rt::FrameDriver driver;
    devserver::GameServer server;
};

TEST_F(NetworkStatus, SwitchingNetworksInGameClosesAndReconnects) {
    // SetUp already brought in the first status, so the WWAN below counts as a change and not as a
    // first report.
    EXPECT_EQ(Kelb_Main::getme()->LASTStatuse, "WIFI");
    Kelb_Main::g_gameProc = Kelb_Main::PROG_GAME;
    connect();
    // The server's end of the old connection is kept, so that its closing can be seen from the
    // other side.
    auto first = server.waitForConnection(std::chrono::seconds(5));
    ASSERT_TRUE(first);

    DeviceInfoExtension::install()->setNetworkStatus("WWAN");
    settle();
    EXPECT_EQ(Kelb_Main::GamesignalStr, "control_wwan");
    EXPECT_TRUE(Kelb_Main::isReconnect);
    EXPECT_TRUE(first->waitClosed(std::chrono::seconds(5))) << "the old connection is closed";
    EXPECT_EQ(Kelb_Main::getme()->stageNoticeText(), "重登陆中,请稍候");
}

TEST_F(NetworkStatus, DuringRoleSelectionOnlyTheIconChanges) {
    Kelb_Main::g_gameProc = Kelb_Main::PROG_SELCHAR;
    connect();
    DeviceInfoExtension::install()->setNetworkStatus("WWAN");
    settle();
    EXPECT_EQ(Kelb_Main::GamesignalStr, "control_wwan");
    EXPECT_EQ(Kelb_Main::getme()->LASTStatuse, "WWAN");
    EXPECT_FALSE(Kelb_Main::isReconnect);
    // The icon and the remembered status changed, yet the connection opened before the switch is
    // still the one in use.
    EXPECT_TRUE(network::TcpSock::getMe()->connected());
}

}  // namespace
