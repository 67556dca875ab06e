// The whole login against the test servers: login server, role list, role selection, the move to
// the game server and its login; the heartbeat; a loss in the game logged in again; a game
// server that floods the session.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "Kelb_Main.h"
#include "MsgProc.h"
#include "devserver/Frames.h"
#include "devserver/GameServer.h"
#include "devserver/LoginService.h"
#include "network/TcpSock.h"
#include "rt/FrameDriver.h"
#include "rt/HeapUse.h"
#include "rt/Settings.h"
#include "support/LogCapture.h"
#include "support/LoginScreen.h"
#include "support/TempDir.h"
#include "support/Wait.h"
#include "ui/alertdialogmanager.h"
#include "ui/login/NewselectserverDialog.h"
#include "component/K3Edit.h"
#include "starling/events/Event.h"
#include "ui/login/createhero.h"
#include "ui/login/loadmap.h"
#include "ui/login/selectrole.h"

namespace {

using network::TcpSock;

class LoginEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        dir.installRoots();
        rt::Settings::setCurrent(rt::Settings::loadFromText(R"({
            "login": {"preLoginCheckCode": 305419896,
                      "ticketSignKey": "00112233445566778899aabbccddeeff"}})"));
        devserver::LoginOptions options;
        options.accounts["alice"] = {"open sesame", true};
        options.accounts["newbie"] = {"fresh start", false};
        options.zoneIds = {7};
        options.loginsvrIdType = 11;
        options.gamesvrIdType = 22;
        options.subline = 2;
        devserver::LoginRole older{"老兵", 1, 1, 40, 100, {1, 0, 0, 0, 0, 0, 0, 0}};
        devserver::LoginRole newest{"新星", 2, 2, 12, 500, {2, 0, 0, 0, 9, 0, 0, 0}};
        devserver::LoginRole oldest{"元老", 3, 1, 60, 50, {3, 0, 0, 0, 0, 0, 0, 0}};
        options.roles = {older, newest, oldest};
        login.start();
        game.start();
        service = std::make_unique<devserver::LoginService>(login, game, options);
        MsgProc::Init();
        testsupport::writeLoginLayouts(dir);
        Kelb_Main::SetGameProgress(Kelb_Main::PROG_LOGIN, false);
        Kelb_Main::szAccount = "alice";
        Kelb_Main::setSzPassword("open sesame");
        testsupport::chooseTestServer("127.0.0.1", std::to_string(login.port()), "7", "1007");
    }
    void TearDown() override { TcpSock::getMe()->close(); }

    // Frames of the client, pumping messages once per frame as the shell does. The clock stands
    // still unless `ms` is given: the test servers answer in real time, and a clock moving while
    // they do would let the client's timers (the reconnect watchdog, the socket time-outs) fire
    // however long an answer takes on a busy machine. Waits that need a timer to fire move it.
    bool frames(const std::function<bool()>& done, int maxFrames = 20000, int64_t ms = 0) {
        return testsupport::waitFor(
            driver,
            [&] {
                MsgProc::DoMsg();
                return done();
            },
            maxFrames, std::chrono::microseconds(500), ms);
    }
    // Logs in through both connections, enters the game (or stays while the map loads), has
    // the game server kick the client and checks that the reconnect logs in again.
    void logInThenLoseTheGameServer(bool inGame) {
        testsupport::connectAsTestPanel();
        ASSERT_TRUE(frames([&] { return Kelb_Main::g_gameProc == Kelb_Main::PROG_SELCHAR; }));
        ui::login::selectrole::getme()->EnterGame();
        ASSERT_TRUE(frames([&] { return inGameServerSession(); }));
        ASSERT_TRUE(service->waitForStep("gamelogin alice@7", std::chrono::seconds(5)));
        if (inGame) {
            Kelb_Main::SetGameProgress(Kelb_Main::PROG_GAME, false);
            ui::login::loadmap::getme()->stoploading();
        }

        service->kick();
        ASSERT_TRUE(frames([&] { return Kelb_Main::isReconnect; }));
        EXPECT_EQ(Kelb_Main::getme()->stageNoticeText(), "重登陆中,请稍候");
        // The attempt timer starts the first attempt, which logs in and enters with the same
        // role, without showing the login screens.
        ASSERT_TRUE(frames([&] { return Kelb_Main::g_gameProc == Kelb_Main::PROG_LOGIN; }, 3000,
                           16));
        ASSERT_TRUE(frames([&] {
            return service->waitForStep("gamelogin alice@7", std::chrono::milliseconds(0));
        }));
        ASSERT_TRUE(frames([&] {
            return Kelb_Main::g_gameProc == Kelb_Main::PROG_LOADMAP &&
                   TcpSock::getMe()->connected() && TcpSock::getMe()->port() == game.port();
        }));
        const auto steps = service->steps();
        EXPECT_EQ(std::vector<std::string>(steps.begin() + 4, steps.end()),
                  (std::vector<std::string>{"kick", "prelogin", "login alice@7", "select 新星",
                                            "gamelogin alice@7"}));
        EXPECT_FALSE(ui::alertdialogmanager::current());
        if (inGame) {
            EXPECT_FALSE(ui::login::loadmap::getme()->loading());
        }
    }

    // See below.
    void floodAfterTheGameLogin(bool readAnswers);

    bool inGameServerSession() {
        return Kelb_Main::g_gameProc == Kelb_Main::PROG_LOADMAP && TcpSock::getMe()->connected() &&
               TcpSock::getMe()->port() == game.port() && ui::login::loadmap::instance() &&
               ui::login::loadmap::instance()->loading();
    }

    testsupport::TempDir dir;
    rt::FrameDriver driver;
    devserver::GameServer login;
    devserver::GameServer game;
    std::unique_ptr<devserver::LoginService> service;
};

TEST_F(LoginEndToEnd, ThePasswordLoginReachesTheGameServerWithTheNewestRole) {
    testsupport::connectAsTestPanel();
    ASSERT_TRUE(frames([&] { return Kelb_Main::g_gameProc == Kelb_Main::PROG_SELCHAR; }));
    // The login answer listed the roles and chose the newest; the player enters with it.
    auto roles = ui::login::selectrole::getme();
    EXPECT_EQ(roles->Players.size(), 3u);
    EXPECT_EQ(roles->m_nSelectID, 1);
    EXPECT_EQ(Kelb_Main::loginsvr_id_type, 11);
    EXPECT_EQ(Kelb_Main::logintoken()->length(), 24u);
    roles->EnterGame();

    ASSERT_TRUE(frames([&] { return inGameServerSession(); }));
    EXPECT_EQ(Kelb_Main::szName, "新星");
    EXPECT_EQ(Kelb_Main::gamesvr_id_type, 22);
    EXPECT_EQ(Kelb_Main::btSubline, 2);
    EXPECT_EQ(Kelb_Main::dwUserOnlyId2, "2_9");
    EXPECT_EQ(Kelb_Main::szLastLoginIP, "127.0.0.1");
    EXPECT_FALSE(ui::login::selectrole::instance());  // closed by map loading
    EXPECT_FALSE(ui::alertdialogmanager::current());
    const auto steps = service->steps();
    EXPECT_EQ(steps, (std::vector<std::string>{"prelogin", "login alice@7", "select 新星",
                                               "gamelogin alice@7"}));

    // The session answers the game server's heartbeat with its check number.
    const int n = service->sendHeartbeat();
    ASSERT_TRUE(frames([&] { return service->waitForStep("heartbeat " + std::to_string(n),
                                                         std::chrono::milliseconds(0)); }));
}

TEST_F(LoginEndToEnd, AWrongPasswordIsShownAndTheLoginScreenStays) {
    Kelb_Main::setSzPassword("wrong");
    testsupport::connectAsTestPanel();
    ASSERT_TRUE(frames([&] { return ui::alertdialogmanager::current().has_value(); }));
    EXPECT_EQ(Kelb_Main::g_gameProc, Kelb_Main::PROG_LOGIN);
    EXPECT_TRUE(service->waitForStep("login refused alice@7 -3", std::chrono::seconds(1)));
    EXPECT_TRUE(ui::login::NewselectserverDialog::getme()->getButton(8)->enabled());
}

TEST_F(LoginEndToEnd, MaintenanceIsShownWithItsText) {
    service->update([](devserver::LoginOptions& o) { o.loginErrors.push_back(0xFFFF); });
    testsupport::connectAsTestPanel();
    ASSERT_TRUE(frames([&] { return ui::alertdialogmanager::current().has_value(); }));
    EXPECT_EQ(ui::alertdialogmanager::current()->title, "服务器维护中... ");
}

TEST_F(LoginEndToEnd, AGameLoginRefusedWithMinusSixLogsInAgainFromTheStart) {
    service->update([](devserver::LoginOptions& o) { o.gameLoginErrors.push_back(-6); });
    testsupport::connectAsTestPanel();
    ASSERT_TRUE(frames([&] { return Kelb_Main::g_gameProc == Kelb_Main::PROG_SELCHAR; }));
    ui::login::selectrole::getme()->EnterGame();
    ASSERT_TRUE(frames([&] { return service->waitForStep("gamelogin refused alice@7 -6",
                                                         std::chrono::milliseconds(0)); }));
    // 2000 ms later the login dialog sends the login again.
    ASSERT_TRUE(
        frames([&] { return Kelb_Main::g_gameProc == Kelb_Main::PROG_LOGIN; }, 3000, 16));
    ASSERT_TRUE(frames([&] { return Kelb_Main::g_gameProc == Kelb_Main::PROG_SELCHAR; }));
    ui::login::selectrole::getme()->EnterGame();
    ASSERT_TRUE(frames([&] { return inGameServerSession(); }));
}

TEST_F(LoginEndToEnd, ALossInTheGameLogsInThroughBothConnectionsAgain) {
    logInThenLoseTheGameServer(true);
    // The map view enters the game again, which ends the reconnect.
    Kelb_Main::SetGameProgress(Kelb_Main::PROG_GAME, false);
    EXPECT_FALSE(Kelb_Main::isReconnect);
    EXPECT_EQ(Kelb_Main::getme()->stageNoticeText(), "");
    EXPECT_FALSE(MsgProc::testTimer);
    EXPECT_EQ(MsgProc::m_reconnectStartTime, MsgProc::kNoLoss);
}

TEST_F(LoginEndToEnd, ALossWhileTheMapLoadsLogsInAgainToo) { logInThenLoseTheGameServer(false); }

// What the login server answers to the login request instead of the role list.
TEST_F(LoginEndToEnd, AnUnreadableOrUnfinishedLoginAnswerEndsTheLoginWithAnAlert) {
    // A role list whose count claims five roles and carries none.
    devserver::Bytes body(28, 0);
    body[24] = 5;
    const devserver::Bytes brokenList =
        devserver::encodeServerFrame(devserver::makeMessage(0x0104, body));
    // A frame head announcing 100,000 bytes, then silence.
    devserver::Bytes head = brokenList;
    head.resize(16);
    head[0] = 0xA0, head[1] = 0x86, head[2] = 0x01, head[3] = 0;
    struct Case {
        const char* name;
        devserver::Bytes answer;
        const char* alert;
    };
    const Case cases[] = {
        {"malformed role list", brokenList, "服务器连接失败请重试"},
        {"stalled frame", head, "与服务器断开连接"},
    };
    rt::Settings::setCurrent(rt::Settings::loadFromText(R"({
        "login": {"preLoginCheckCode": 305419896}, "socket": {"stallTimeoutMs": 3000}})"));
    std::atomic<bool> answered = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::alertdialogmanager::close();
        answered = false;
        login.onMessage(0x0103, [&](devserver::GameConnection& conn, const devserver::ReceivedMessage&) {
            conn.sendRaw(c.answer);
            answered = true;
        });
        testsupport::connectAsTestPanel();
        ASSERT_TRUE(frames([&] { return answered.load(); }));
        // The clock moves from the answer on, for the stall time-out.
        ASSERT_TRUE(
            frames([&] { return ui::alertdialogmanager::current().has_value(); }, 3000, 16));
        EXPECT_EQ(ui::alertdialogmanager::current()->title, c.alert);
        EXPECT_EQ(Kelb_Main::g_gameProc, Kelb_Main::PROG_LOGIN);
        EXPECT_FALSE(TcpSock::getMe()->connected());
        const auto conn = login.connections().back();
        EXPECT_TRUE(conn.waitClosed(std::chrono::seconds(5)));
    }
}

TEST_F(LoginEndToEnd, AGameServerThatStopsReadingCannotMakeTheUnsentAnswersGrowPastTheCap) {
    constexpr uint32_t kCap = 256 << 10;
    rt::Settings::setCurrent(rt::Settings::loadFromText(R"({
        "login": {"preLoginCheckCode": 305419896}, "socket": {"maxUnsentBytes": 262144}})"));
    testsupport::connectAsTestPanel();
    ASSERT_TRUE(frames([&] { return Kelb_Main::g_gameProc == Kelb_Main::PROG_SELCHAR; }));
    ui::login::selectrole::getme()->EnterGame();
    ASSERT_TRUE(frames([&] { return inGameServerSession(); }));
    ASSERT_TRUE(service->waitForStep("gamelogin alice@7", std::chrono::seconds(5)));
    auto conn = game.connections().back();
    conn.pauseReading();

    // Heartbeats asking for an answer, 4096 at a time, while nothing the client sends is read.
    devserver::Bytes beats;
    for (int i = 0; i < 4096; ++i) {
        const devserver::Bytes f =
            devserver::encodeServerFrame(devserver::makeHeartbeat(1, static_cast<uint8_t>(i)));
        beats.insert(beats.end(), f.begin(), f.end());
    }
    testsupport::LogCapture log;
    uint32_t most = 0;
    for (int round = 0; round < 1000 && !Kelb_Main::isReconnect; ++round) {
        conn.sendRaw(beats);
        frames(
            [&] {
                most = std::max(most, TcpSock::getMe()->bytesPending());
                return Kelb_Main::isReconnect;
            },
            5);
    }
    // The send past the cap failed and the session lost the connection: the reconnect began.
    EXPECT_TRUE(Kelb_Main::isReconnect);
    EXPECT_GT(most, 0u);
    EXPECT_LE(most, kCap);
    EXPECT_TRUE(log.hasError("would pass the cap of 262144"));
}

// A game server that floods the session with heartbeats asking for an answer from the game login
// on: the received-message queue stops the reading, so memory stays within 64 MB of what the
// client held at the login, and the connection ends (a queue full past the stall time, or the
// answers the server does not read past the cap of unsent bytes) into the reconnect flow.
void LoginEndToEnd::floodAfterTheGameLogin(bool readAnswers) {
    rt::Settings::setCurrent(rt::Settings::loadFromText(R"({
        "login": {"preLoginCheckCode": 305419896},
        "socket": {"stallTimeoutMs": 3000, "maxUnsentBytes": 4194304}})"));
    service->update([readAnswers](devserver::LoginOptions& o) {
        o.afterGameLogin = [readAnswers](devserver::GameConnection& c) { c.flood(readAnswers); };
    });
    testsupport::connectAsTestPanel();
    ASSERT_TRUE(frames([&] { return Kelb_Main::g_gameProc == Kelb_Main::PROG_SELCHAR; }));
    ui::login::selectrole::getme()->EnterGame();
    ASSERT_TRUE(frames([&] { return inGameServerSession(); }));
    constexpr size_t kLimit = size_t{64} << 20;
    const size_t atLogin = rt::heapBytesInUse();
    size_t peak = atLogin;
    const auto conn = game.connections().back();
    // Each message takes its time, 1 ms for 100, so the pump's frame budget holds as in the
    // client; the clock moves 100 ms more a frame, for the stall time. A run past the limit
    // ends at once.
    int handled = 0;
    bool timed = false;
    const MsgProc::Processor costly = [&](int ncmd, const std::shared_ptr<rt::ByteArray>& pbuf) {
        if (timed && ++handled % 100 == 0) driver.clock().advance(1);
        return MsgProc::ProcessMsg(ncmd, pbuf);
    };
    const auto pump = [&] {
        MsgProc::DoMsg(costly);
        peak = std::max(peak, rt::heapBytesInUse());
        return Kelb_Main::isReconnect || peak - atLogin > kLimit;
    };
    const auto turn = [&](int64_t ms) {
        return [this, ms] {
            std::this_thread::sleep_for(std::chrono::microseconds(500));
            driver.turn(ms);
        };
    };
    if (readAnswers) {
        // First the server reads more of the client's answers than the queue holds, on a clock
        // that stands still (so no stall ends the connection before), however little time a
        // loaded machine gives the server's thread.
        testsupport::waitWithin(
            testsupport::kWaitBudget, [&] { return pump() || conn.floodAnswers() > TcpSock::kDefaultMaxQueuedMessages; },
            turn(0));
        ASSERT_GT(conn.floodAnswers(), size_t{TcpSock::kDefaultMaxQueuedMessages});
        EXPECT_FALSE(Kelb_Main::isReconnect) << "the answers the server reads keep the connection";
    }
    // The end needs the server to refill the queue within each of 30 turns in a row: bounded by
    // real time, not by a number of turns, as a loaded machine gives the server's thread less.
    timed = true;
    testsupport::waitWithin(testsupport::kWaitBudget, pump, turn(100));
    EXPECT_LE(peak - atLogin, kLimit);
    ASSERT_TRUE(Kelb_Main::isReconnect);
    EXPECT_EQ(Kelb_Main::getme()->stageNoticeText(), "重登陆中,请稍候");
    EXPECT_FALSE(TcpSock::getMe()->connected());
    EXPECT_LE(TcpSock::getMe()->m_MsgList.size(), size_t{TcpSock::kDefaultMaxQueuedMessages});
    // It was a flood: many times what the queue holds.
    EXPECT_GT(conn.floodSent(), 10u * TcpSock::kDefaultMaxQueuedMessages);
    if (readAnswers) {
        EXPECT_GT(conn.floodAnswers(), size_t{TcpSock::kDefaultMaxQueuedMessages});
    }
}

TEST_F(LoginEndToEnd, AFloodOfHeartbeatsWhoseAnswersTheServerReadsIsHeldBackAndEndsTheConnection) {
    floodAfterTheGameLogin(true);
}

TEST_F(LoginEndToEnd, AFloodOfHeartbeatsFromAServerThatNeverReadsIsHeldBackAndEndsTheConnection) {
    floodAfterTheGameLogin(false);
}

// The settings message of a character without stored options (boNewHuman 1, nothing stored).
devserver::Bytes newHumanSettings() {
    return devserver::MessageWriter(0x02AA).byte(1).int32(53).zeros(53).finish();
}

// The body of the defaults the client answers it with, field by field from offset 8 (boNewHuman 0, nSize 53,
// then the options); what the defaults keep is 0 in a fresh store.
devserver::Bytes defaultSettingsBody() {
    return devserver::MessageWriter()
        .byte(0)
        .int32(53)
        .byte(1).byte(1)            // music, effects
        .byte(1).byte(5).int32(41)  // return to town below 5 % with item 41
        .byte(1).byte(50).int32(3)  // HP potion 3 below 50 %
        .byte(1).byte(50).int32(3)  // MP potion 3 below 50 %
        .byte(1).byte(0).byte(0).byte(1).byte(1).byte(0)  // skills 1003, 1004, 2004, 2005, 3001, 3005
        .byte(1).int32(1).int32(1)  // pick-up by grade from 1, red items
        .byte(1).byte(1).byte(1)    // potions, other items, gold
        .zeros(15)                  // hiding, refusals, frame rate, wings, dress, voices, trade
        .finish();
}

TEST_F(LoginEndToEnd, ANewPlayerCreatesARoleEntersWithItAndComesBackToIt) {
    service->update([](devserver::LoginOptions& o) {
        o.afterGameLogin = [](devserver::GameConnection& c) { c.sendMessage(newHumanSettings()); };
    });
    Kelb_Main::szAccount = "newbie";
    Kelb_Main::setSzPassword("fresh start");
    testsupport::connectAsTestPanel();
    ASSERT_TRUE(frames([&] { return Kelb_Main::g_gameProc == Kelb_Main::PROG_SELCHAR; }));
    // No role: role creation comes instead of role selection.
    EXPECT_TRUE(ui::login::selectrole::getme()->isEmpty());
    auto create = ui::login::createhero::instance();
    ASSERT_TRUE(create);
    EXPECT_TRUE(create->isVisible());
    const int job = create->m_nJob;
    const int sex = create->m_nSex;
    EXPECT_TRUE(job == 1 || job == 2);
    create->m_cNameEdit->setText("Nova");
    create->m_cNameEdit->dispatchEventWith(starling::events::Event::CHANGE, false);
    create->__StartGame();
    ASSERT_TRUE(frames([&] {
        return service->waitForStep("create Nova job " + std::to_string(job) + " sex " + std::to_string(sex) +
                                        " country 1",
                                    std::chrono::milliseconds(0));
    }));
    // The new role list enters the game with the new role.
    ASSERT_TRUE(frames([&] { return inGameServerSession(); }));
    EXPECT_EQ(Kelb_Main::szName, "Nova");
    EXPECT_EQ(ui::login::loadmap::getme()->percent(), 0);
    EXPECT_EQ(service->steps(), (std::vector<std::string>{"prelogin", "login newbie@7",
                                                          "create Nova job " + std::to_string(job) + " sex " +
                                                              std::to_string(sex) + " country 1",
                                                          "select Nova", "gamelogin newbie@7"}));
    // The first settings of the new character are answered once, with the defaults.
    std::vector<devserver::ReceivedMessage> settings;
    ASSERT_TRUE(frames([&] {
        settings.clear();
        for (auto& m : game.received())
            if (m.id == 0x02AA) settings.push_back(m);
        return !settings.empty();
    }));
    frames([] { return false; }, 50);
    settings.clear();
    for (auto& m : game.received())
        if (m.id == 0x02AA) settings.push_back(m);
    ASSERT_EQ(settings.size(), 1u);
    const auto body = settings[0].body();
    EXPECT_EQ(devserver::Bytes(body.begin(), body.end()), defaultSettingsBody());

    // The same player comes back: the new role is listed and chosen, and Enter takes it in.
    TcpSock::getMe()->close();
    Kelb_Main::SetGameProgress(Kelb_Main::PROG_LOGIN, false);
    testsupport::chooseTestServer("127.0.0.1", std::to_string(login.port()), "7", "1007");
    Kelb_Main::szAccount = "newbie";
    Kelb_Main::setSzPassword("fresh start");
    testsupport::connectAsTestPanel();
    ASSERT_TRUE(frames([&] { return Kelb_Main::g_gameProc == Kelb_Main::PROG_SELCHAR; }))
        << ::testing::PrintToString(service->steps());
    auto roles = ui::login::selectrole::getme();
    ASSERT_EQ(roles->Players.size(), 1u);
    EXPECT_EQ(roles->m_strSelectName, "Nova");
    EXPECT_EQ(roles->getPanel(12)->getImageURL(), "login_hero" + std::to_string(sex) + std::to_string(job));
    roles->EnterGame();
    ASSERT_TRUE(frames([&] { return service->waitForStep("select Nova", std::chrono::milliseconds(0)); }));
    ASSERT_TRUE(frames([&] { return inGameServerSession(); }));
}

}  // namespace

