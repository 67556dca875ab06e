// Losing the connection: the alert outside the game, the reconnect flow inside it, the watchdog
// and giving up.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Kelb_Main.h"
#include "MsgProc.h"
#include "devserver/ClosedPort.h"
#include "devserver/GameServer.h"
#include "network/TcpSock.h"
#include "rt/Event.h"
#include "rt/FrameDriver.h"
#include "rt/Log.h"
#include "support/LoginScreen.h"
#include "support/TempDir.h"
#include "support/Wait.h"
#include "component/K3Button.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/login/NewselectserverDialog.h"

namespace {

using network::TcpSock;

std::optional<std::string> alertText() {
    const auto& a = ui::alertdialogmanager::current();
    if (!a) return std::nullopt;
    return a->title;
}

// What the client's connection does, as the test sees it: the fake time of every connect
// attempt (the socket traces each one), and whether the network still owes the last attempt
// its answer ("connect" or "ioError").
class AttemptLog {
public:
    explicit AttemptLog(rt::FrameDriver& driver)
        : settled_(rt::fn([this](rt::Event&) {
              std::lock_guard<std::mutex> lock(mu_);
              connecting_ = false;
          })) {
        previous_ = rt::setLogSink([this, &driver](rt::LogLevel, const std::string& line) {
            if (line.rfind("socket connect:", 0) == 0) {
                std::lock_guard<std::mutex> lock(mu_);
                times_.push_back(driver.clock().peek());
                connecting_ = true;
            }
        });
        TcpSock::getMe()->addEventListener(rt::Event::CONNECT, settled_);
        TcpSock::getMe()->addEventListener(rt::Event::IO_ERROR, settled_);
    }
    ~AttemptLog() {
        TcpSock::getMe()->removeEventListener(rt::Event::CONNECT, settled_);
        TcpSock::getMe()->removeEventListener(rt::Event::IO_ERROR, settled_);
        rt::setLogSink(previous_);
    }
    std::vector<int64_t> times() const {
        std::lock_guard<std::mutex> lock(mu_);
        return times_;
    }
    // Forgets the attempts so far.
    void clear() {
        std::lock_guard<std::mutex> lock(mu_);
        times_.clear();
    }
    bool connecting() const {
        std::lock_guard<std::mutex> lock(mu_);
        return connecting_;
    }

private:
    rt::LogSink previous_;
    mutable std::mutex mu_;
    std::vector<int64_t> times_;
    bool connecting_ = false;
    rt::Function settled_;
};

class Reconnect : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    void SetUp() override {
        dir.installRoots();
        testsupport::writeLoginLayouts(dir);
        MsgProc::Init();
    }

    // One turn of `ms` fake milliseconds, with a little real time for loopback sockets. While a
    // connect is under way the clock stands still: the network answers it in real time, and a
    // clock moving meanwhile would let the attempt timer start another attempt, however long
    // the answer takes on a busy machine.
    void turn(int64_t ms = 250) {
        if (!connectStalled && !testsupport::waitFor(driver, [&] { return !attempts.connecting(); },
                                               5000, std::chrono::milliseconds(1), 0)) {
            connectStalled = true;  // reported once; the clock moves on so the test ends
            ADD_FAILURE() << "a connect got no answer in real time";
        }
        std::this_thread::sleep_for(std::chrono::microseconds(300));
        driver.turn(ms);
    }

    // Connects the client to `server` in the game, then lets the server drop it, with the clock
    // standing still.
    void connectInGameAndDrop(devserver::GameServer& server) {
        Kelb_Main::g_gameProc = Kelb_Main::PROG_GAME;
        auto sock = TcpSock::getMe();
        sock->ConnectServer("127.0.0.1", server.port());
        ASSERT_TRUE(testsupport::waitFor(driver, [&] { return sock->connected(); }, 5000,
                                         std::chrono::milliseconds(1), 0));
        // The client can be connected before the server's thread has taken the connection.
        ASSERT_TRUE(server.waitForConnection(std::chrono::seconds(5)));
        server.dropAll();
        ASSERT_TRUE(testsupport::waitFor(driver, [] { return Kelb_Main::isReconnect; }, 5000,
                                         std::chrono::milliseconds(1), 0));
        attempts.clear();
    }

    // Loses the game-server connection in the game; the attempts then go to `login`, which
    // accepts them in `mode`.
    void loseTheGameAgainst(devserver::GameServer& login, devserver::AcceptMode mode) {
        login.setAcceptMode(mode);
        login.start();
        Kelb_Main::szLastLoginIP = "127.0.0.1";
        Kelb_Main::nLastLoginPort = std::to_string(login.port());
        devserver::GameServer game;
        game.start();
        connectInGameAndDrop(game);
    }

    // Turns until the flow gives up (for at most twice the give-up time), then checks that it
    // gave up more than kGiveUpMs after `since`, by at most `slack`, and left nothing running.
    void expectGivesUp(int64_t since, int64_t slack) {
        const int64_t end = driver.clock().peek() + 2 * MsgProc::kGiveUpMs;
        while (Kelb_Main::isReconnect && driver.clock().peek() < end) turn();
        const int64_t gaveUpAt = driver.clock().peek();
        EXPECT_FALSE(Kelb_Main::isReconnect);
        EXPECT_GT(gaveUpAt - since, MsgProc::kGiveUpMs);
        EXPECT_LE(gaveUpAt - since, MsgProc::kGiveUpMs + slack);
        EXPECT_EQ(Kelb_Main::g_gameProc, Kelb_Main::PROG_LOGIN);
        EXPECT_EQ(Kelb_Main::getme()->stageNoticeText(), "");
        EXPECT_FALSE(MsgProc::m_reconnectTimer()->running());
        EXPECT_FALSE(MsgProc::testTimer);
        EXPECT_EQ(MsgProc::m_reconnectStartTime, MsgProc::kNoLoss);
        EXPECT_FALSE(TcpSock::getMe()->connected());
        EXPECT_FALSE(alertText());
    }

    rt::FrameDriver driver;
    // The attempts of the flow, once connectInGameAndDrop has lost the game.
    AttemptLog attempts{driver};
    bool connectStalled = false;
};

TEST_F(Reconnect, ALossOnTheRoleScreenShowsTheAlert) {
    Kelb_Main::g_gameProc = Kelb_Main::PROG_SELCHAR;
    rt::Event close(rt::Event::CLOSE);
    MsgProc::onClose(close);
    EXPECT_EQ(alertText(), "与服务器断开连接");
    EXPECT_EQ(ui::alertdialogmanager::current()->oneBtnName, "确 定");
    EXPECT_FALSE(MsgProc::m_reconnectTimer()->running());
    EXPECT_FALSE(Kelb_Main::isReconnect);
    ui::alertdialogmanager::pressButton(1);
    EXPECT_EQ(Kelb_Main::g_gameProc, Kelb_Main::PROG_LOGIN);
    EXPECT_TRUE(ui::login::NewselectserverDialog::getme()->visible());
}

TEST_F(Reconnect, LossesThatDoNotReconnect) {
    rt::Event close(rt::Event::CLOSE);
    // The main screen forbids reconnecting: straight to server selection.
    Kelb_Main::g_gameProc = Kelb_Main::PROG_GAME;
    ui::control::getme()->wh_no_reconnect = true;
    MsgProc::onClose(close);
    EXPECT_EQ(Kelb_Main::g_gameProc, Kelb_Main::PROG_LOGIN);
    EXPECT_FALSE(alertText());
    EXPECT_FALSE(Kelb_Main::isReconnect);

    // Kicked: the alert instead of a reconnect.
    ui::control::getme()->wh_no_reconnect = false;
    Kelb_Main::g_gameProc = Kelb_Main::PROG_GAME;
    Kelb_Main::isForceKick = true;
    MsgProc::onClose(close);
    EXPECT_EQ(alertText(), "与服务器断开连接");
    EXPECT_FALSE(Kelb_Main::isReconnect);
    EXPECT_FALSE(MsgProc::m_reconnectTimer()->running());
}

TEST_F(Reconnect, ALossWhileTheMapLoadsStartsTheFlowAndASecondLossKeepsItsTime) {
    rt::Event close(rt::Event::CLOSE);
    Kelb_Main::g_gameProc = Kelb_Main::PROG_LOADMAP;
    MsgProc::onClose(close);
    EXPECT_TRUE(Kelb_Main::isReconnect);
    EXPECT_EQ(Kelb_Main::getme()->stageNoticeText(), "重登陆中,请稍候");
    EXPECT_FALSE(ui::control::isluaReady);
    EXPECT_TRUE(MsgProc::m_reconnectTimer()->running());
    ASSERT_TRUE(MsgProc::testTimer);
    EXPECT_TRUE(MsgProc::testTimer->running());
    const int lostAt = MsgProc::m_reconnectStartTime;
    EXPECT_EQ(lostAt, rt::getTimer());

    // An attempt of the flow is lost too: the flow stays timed from the first loss.
    driver.clock().advance(1234);
    Kelb_Main::g_gameProc = Kelb_Main::PROG_LOGIN;
    MsgProc::onClose(close);
    EXPECT_FALSE(alertText());
    EXPECT_EQ(MsgProc::m_reconnectStartTime, lostAt);

    // Entering the game ends the flow; a later loss is timed afresh.
    Kelb_Main::SetGameProgress(Kelb_Main::PROG_GAME, false);
    EXPECT_FALSE(Kelb_Main::isReconnect);
    EXPECT_FALSE(MsgProc::m_reconnectTimer()->running());
    EXPECT_FALSE(MsgProc::testTimer);
    EXPECT_EQ(MsgProc::m_reconnectStartTime, MsgProc::kNoLoss);
    driver.clock().advance(1000);
    MsgProc::onClose(close);
    EXPECT_EQ(MsgProc::m_reconnectStartTime, rt::getTimer());
}

TEST_F(Reconnect, ConnectFailuresAlertOnlyFromTheLoginScreen) {
    rt::Event ioError("ioError");
    Kelb_Main::g_gameProc = Kelb_Main::PROG_LOGIN;
    auto enter = ui::login::NewselectserverDialog::getme()->getButton(8);
    enter->setEnabled(false);
    MsgProc::onIOError(ioError);
    EXPECT_EQ(alertText(), "服务器连接失败请重试");
    EXPECT_TRUE(enter->enabled());
    // The box's button closes it.
    ASSERT_TRUE(ui::alertdialogmanager::button(1));
    ui::alertdialogmanager::button(1)->callclick();
    EXPECT_FALSE(alertText());
    Kelb_Main::isReconnect = true;
    MsgProc::onIOError(ioError);
    EXPECT_FALSE(alertText());
}

TEST_F(Reconnect, AttemptsComeEvery2000msAndTheClientGivesUpAfter600000ms) {
    devserver::GameServer game;
    game.start();
    devserver::ClosedPort login;
    Kelb_Main::szLastLoginIP = "127.0.0.1";
    Kelb_Main::nLastLoginPort = std::to_string(login.port());
    connectInGameAndDrop(game);
    const int64_t lostAt = MsgProc::m_reconnectStartTime;
    EXPECT_EQ(Kelb_Main::getme()->stageNoticeText(), "重登陆中,请稍候");

    while (driver.clock().peek() < lostAt + 21000) turn();
    EXPECT_FALSE(alertText());
    const std::vector<int64_t> times = attempts.times();
    ASSERT_EQ(times.size(), 10u);
    for (size_t i = 0; i < times.size(); ++i) {
        EXPECT_NEAR(times[i] - lostAt, 2000 * static_cast<int64_t>(i + 1), 250) << i;
    }
    EXPECT_EQ(Kelb_Main::g_gameProc, Kelb_Main::PROG_LOGIN);
    EXPECT_TRUE(Kelb_Main::isReconnect);

    expectGivesUp(lostAt, 2250);
}

TEST_F(Reconnect, TheWatchdogRestartsAHangingAttemptAndTheFlowStillGivesUp) {
    devserver::GameServer login;
    loseTheGameAgainst(login, devserver::AcceptMode::Ignore);  // accepts, never answers
    const int64_t lostAt = MsgProc::m_reconnectStartTime;

    while (driver.clock().peek() < lostAt + 31000) turn();
    // An attempt 2000 ms after the loss; each hangs until the watchdog tears it down and the
    // next tick of the attempt timer connects again.
    const std::vector<int64_t> times = attempts.times();
    ASSERT_EQ(times.size(), 6u);
    EXPECT_NEAR(times[0] - lostAt, 2000, 250);
    for (size_t i = 1; i < times.size(); ++i) {
        EXPECT_NEAR(times[i] - times[i - 1], MsgProc::kWatchdogPeriodMs, 250) << i;
    }

    expectGivesUp(lostAt, MsgProc::kWatchdogPeriodMs + 2250);
}

TEST_F(Reconnect, ALoginServerThatClosesEveryAttemptStillEndsTheFlowAfter600000ms) {
    devserver::GameServer login;
    loseTheGameAgainst(login, devserver::AcceptMode::CloseAtOnce);
    const int64_t lostAt = MsgProc::m_reconnectStartTime;

    expectGivesUp(lostAt, MsgProc::kWatchdogPeriodMs + 2250);
    EXPECT_GE(attempts.times().size(), 100u);  // an attempt about every 5000 ms
}

TEST_F(Reconnect, AFlowBegunWithoutACloseGivesUpAfter600000ms) {
    devserver::ClosedPort login;
    Kelb_Main::szLastLoginIP = "127.0.0.1";
    Kelb_Main::nLastLoginPort = std::to_string(login.port());
    driver.clock().advance(5000);
    // The device's network status changed while in the game: no close event came.
    Kelb_Main::g_gameProc = Kelb_Main::PROG_GAME;
    ASSERT_EQ(MsgProc::m_reconnectStartTime, MsgProc::kNoLoss);
    const int64_t startedAt = driver.clock().peek();
    MsgProc::startreconnecting();
    ASSERT_TRUE(Kelb_Main::isReconnect);

    expectGivesUp(startedAt, 2250);
}

}  // namespace
