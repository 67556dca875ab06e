// Kelb_Main's listeners: the frame (nothing before the root, then the pump, the root's frame work
// and the ground items, after Starling's own listener and before the stage timer service), the
// latency-probe reply taken off the receive queue at once, the uncaught-error report to the
// test server, and the reaction to network-status changes.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Game/ShellFixture.h"
#include "MsgProc.h"
#include "StructDefines/stMapItem.h"
#include "devserver/Answers.h"
#include "devserver/Frames.h"
#include "devserver/GameServer.h"
#include "devserver/GroundItems.h"
#include "network/MessageTable.h"
#include "network/Struct.h"
#include "network/TcpSock.h"
#include "rt/Application.h"
#include "rt/Charset.h"
#include "rt/Clock.h"
#include "rt/Error.h"
#include "rt/Event.h"
#include "starling/events/Event.h"
#include "support/LogCapture.h"
#include "support/LogFiles.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"

namespace {

using shelltest::Shell;

// Turns a test message into what the receive queue holds, with the reading position on the first
// byte, where the id is read from.
std::shared_ptr<rt::ByteArray> arrayOf(const devserver::Bytes& b) {
    auto a = std::make_shared<rt::ByteArray>(b);
    a->setPosition(0);
    return a;
}

class KelbMain : public Shell {
protected:
    // The observer is global and one test gives it a lambda that refers to its local variables, so
    // it goes first, before closing the socket or taking down the shell can handle another
    // message.
    void TearDown() override {
        network::MessageTable::setObserver({});
        network::TcpSock::getMe()->close();
        Shell::TearDown();
    }
    // Connects the game-server socket to the test server.
    void connect(devserver::GameServer& server) {
        auto sock = network::TcpSock::getMe();
        // The call does not wait for the connection; the turns below let it complete.
        sock->ConnectServer("127.0.0.1", server.port());
        // A failed ASSERT leaves only this helper, not the test that called it, so the test goes
        // on and fails at its next step.
        ASSERT_TRUE(stage.driver().runUntil([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return sock->connected();
        }));
    }
    // Turns until done, giving the server thread time.
    bool until(const std::function<bool()>& done) {
        return stage.driver().runUntil([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return done();
        });
    }
};

// Checked through the queue: the message put there has to be still waiting after three frames,
// since a running pump would have taken it.
TEST(KelbMainBeforeTheRoot, NothingRunsNotEvenThePump) {
    testsupport::TempDir dir;
    dir.installRoots();
    testsupport::HeadlessStage stage;  // a plain root: Game does not exist
    ASSERT_FALSE(Game::getme());
    auto sock = network::TcpSock::getMe();
    Kelb_Main::getme()->continueInit();
    sock->m_MsgList.push_back(arrayOf(devserver::makeMapItemAdd({.x = 10, .y = 3, .idLow = 7})));
    stage.frames(3);
    EXPECT_EQ(sock->m_MsgList.size(), 1u);
    // The socket is a singleton, so a message left here would be handled by the pump in a later
    // test.
    sock->m_MsgList.clear();
}

// Every stage of the frame adds a word to one list, and two frames are run. The position in the
// list is the order in which the listeners were called.
TEST_F(KelbMain, TheFrameRunsThePumpTheRootAndTheGroundItemsInOrder) {
    auto sock = network::TcpSock::getMe();
    Kelb_Main::getme()->continueInit();
    sock->m_MsgList.push_back(arrayOf(devserver::makeMapItemAdd({.x = 10, .y = 3, .idLow = 7})));

    // With the root: Starling's listener, then the pump, the root's frame work, and the ground
    // items of the same frame; the stage timer service comes after them.
    game->start(s);
    Kelb_Main::g_gameProc = Kelb_Main::PROG_GAME;
    std::vector<std::string> seen;
    s.stage()->addEventListener(starling::events::Event::ENTER_FRAME, rt::fn([&] { seen.push_back("starling"); }));
    // Called for each message the pump handles, with the table row it was matched to, so the list
    // shows both when the pump ran and what it took.
    network::MessageTable::setObserver([&](const network::MessageTable&, const network::MessageTable::Row& r) {
        seen.push_back(std::string("pump ") + std::string(r.name));
    });
    // The icon animation event stands for the root's own frame work, as it is sent from there.
    Game::IconAmiModel()->addEventListener(Game::kIconAniEvent, rt::fn([&] { seen.push_back("game"); }));
    s.addStageEnterFrameListener(rt::fn([&] {
        // Counts the children at the moment the timer runs: 1 means that the ground item from the
        // message was already drawn.
        seen.push_back(StructDefines::stMapItem::g_GroundItemSprite()->numChildren() == 1 ? "timer, item shown"
                                                                                          : "timer");
    }));
    stage.frame(200);  // the icon tick is due
    stage.frame(200);
    // The pump appears once because there was one message. The timer listener first speaks in the
    // second frame, after the root's work.
    EXPECT_EQ(seen, (std::vector<std::string>{"starling", "pump MapItemEventAdd", "game", "starling", "game",
                                              "timer, item shown"}));
    EXPECT_TRUE(sock->m_MsgList.empty());
}

// The server's answer is six messages with the probe reply in fourth place. If the reply is taken
// out on arrival, five remain in their order, and the time shown does not depend on when the pump
// gets to them.
TEST_F(KelbMain, AProbeReplyInABurstIsTakenOffTheQueueAtOnceAndShownCapped) {
    devserver::GameServer server;
    // The reply comes in the middle of a burst of ground items.
    server.onMessage(devserver::kProbeId, [](devserver::GameConnection& c, const devserver::ReceivedMessage&) {
        std::vector<devserver::Bytes> burst;
        for (uint32_t i = 1; i <= 3; ++i) burst.push_back(devserver::makeMapItemAdd({.x = 1, .y = 1, .idLow = i}));
        burst.push_back(devserver::makeMessage(devserver::kProbeId, std::vector<uint8_t>{0}));
        for (uint32_t i = 4; i <= 5; ++i) burst.push_back(devserver::makeMapItemDel({.x = 1, .y = 1, .idLow = i}));
        c.sendRaw(devserver::frameBurst(burst, true));
    });
    server.start();
    startGame();
    auto hud = ui::control::getme();
    hud->setVisible(true);
    hud->getPanel(ui::control::kPingPanel)->setVisible(true);
    // Only the socket's listener: the queue stays as the burst left it.
    auto sock = network::TcpSock::getMe();
    sock->addEventListener(network::TcpSock::SOCKET_ACTIVE, rt::fn(Kelb_Main::getme().get(), &Kelb_Main::onSocketActive));
    connect(server);

    // The time runs from here. The clock is moved on by 1500 ms before the reply is read, so the
    // measured value is above the cap and 999 is shown in red.
    game->startping();
    stage.driver().clock().advance(1500);
    // Five is the whole burst without the reply: three items added and two removed.
    ASSERT_TRUE(until([&] { return sock->m_MsgList.size() >= 5; }));
    std::vector<int> ids;
    for (const auto& m : sock->m_MsgList) ids.push_back(network::Struct::ReadPackCmd(m));
    // 0x02B8 is the added item and 0x029D the removed one. The probe's id is absent and the others
    // kept their order.
    EXPECT_EQ(ids, (std::vector<int>{0x02B8, 0x02B8, 0x02B8, 0x029D, 0x029D}));
    EXPECT_EQ(hud->m_nPingShown, 999);
    EXPECT_EQ(hud->m_nPingColor, 0xff0000u);

    // A quick reply shows its time.
    sock->m_MsgList.clear();
    game->startping();
    stage.driver().clock().advance(40);
    ASSERT_TRUE(until([&] { return sock->m_MsgList.size() >= 5; }));
    // The clock was moved by exactly 40 ms, so less is impossible; the upper bound leaves room for
    // the turns spent waiting.
    EXPECT_GE(hud->m_nPingShown, 40);
    EXPECT_LE(hud->m_nPingShown, 100);
    EXPECT_EQ(hud->m_strPingIcon, "_1");
}

// Follows one error to both places: the bytes the server receives are taken apart field by field,
// then the log file on disk is searched for the same text.
TEST_F(KelbMain, AListenerErrorReachesTheServerAsAReportAndTheErrorLog) {
    devserver::GameServer server;
    server.start();
    testsupport::LogCapture log;
    Kelb_Main::getme();
    connect(server);

    s.nativeStage()->addEventListener(rt::Event::ENTER_FRAME, rt::fn([] {
        // The number carried here is the 1009 that comes back as text in the report's type field.
        throw rt::TypeError("x", rt::errid::NullReference);
    }));
    stage.frame();
    auto report = server.waitForMessage(0x02F7, std::chrono::seconds(5));
    ASSERT_TRUE(report);

    // szErrorType: 50 bytes of gb2312, nSize, then nSize bytes of text with its zero.
    const devserver::ByteView body = report->body();
    // 54 is the fixed part: 50 bytes of type and 4 of length. It has to be checked before the
    // fields are read.
    ASSERT_GE(body.size(), 54u);
    // Reads up to the first zero, so the padding of the 50 bytes does not end up in the string.
    const std::string type(reinterpret_cast<const char*>(body.data()));
    const uint32_t n = devserver::readLE32(body, 50);
    // An exact match: nothing may follow the text.
    ASSERT_EQ(body.size(), 54u + n);
    // n counts the closing zero, so one byte fewer is decoded.
    const std::string text = rt::decodeText(body.data() + 54, n - 1, "gb2312");
    EXPECT_EQ(type, "1009");
    ASSERT_TRUE(text.starts_with("x\n")) << text;
    // "x\n" is two characters, so anything longer has something after the message.
    EXPECT_GT(text.size(), 2u) << "the stack follows";

    const std::string logged = testsupport::logFileText(dir);
    EXPECT_NE(logged.find(" x\n"), std::string::npos) << logged;
    EXPECT_FALSE(log.hasError("x")) << "the runtime's own handling is prevented";
    server.stop();
}

// The codes are sent in order, and the other fields describe the state after the last one.
struct StatusCase {
    const char* name;
    int progress;
    std::vector<const char*> codes;
    const char* signal;
    const char* last;
    bool reconnects;
};

// A reconnect needs a change from an earlier status to a usable network while in the game. With
// WIFI, NO, WIFI, the NO is only remembered and leaves the icon alone; the second WIFI differs
// from it and starts the reconnect.
TEST_F(KelbMain, NetworkStatusChangesRecordAndReconnectAsTheStateSays) {
    const StatusCase cases[] = {
        {"the first status only records", Kelb_Main::PROG_GAME, {"WIFI"}, "control_wifi", "WIFI", false},
        {"Wi-Fi to mobile in game reconnects", Kelb_Main::PROG_GAME, {"WIFI", "WWAN"}, "control_wwan", "WWAN", true},
        {"losing the network is only recorded", Kelb_Main::PROG_GAME, {"WIFI", "NO"}, "control_wifi", "NO", false},
        {"back from no network reconnects", Kelb_Main::PROG_GAME, {"WIFI", "NO", "WIFI"}, "control_wifi", "WIFI", true},
        {"during role selection only the icon", Kelb_Main::PROG_SELCHAR, {"WIFI", "WWAN"}, "control_wwan", "WWAN", false},
        {"while the map loads only the icon", Kelb_Main::PROG_LOADMAP, {"WWAN", "WIFI"}, "control_wifi", "WIFI", false},
    };
    auto main = Kelb_Main::getme();
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.name);
        // With an empty status the first code of the row counts as the first ever; a value left
        // from the previous row would make it a change.
        main->LASTStatuse.clear();
        Kelb_Main::isReconnect = false;
        Kelb_Main::g_gameProc = c.progress;
        for (const char* code : c.codes) {
            auto e = std::make_shared<rt::Event>(Kelb_Main::kNetworkStatus);
            e->data = rt::Value(code);
            // Sent straight to the application object, so the row does not involve the
            // device-information extension.
            rt::Application::nativeApplication()->dispatchEvent(e);
        }
        EXPECT_EQ(Kelb_Main::GamesignalStr, c.signal);
        EXPECT_EQ(main->LASTStatuse, c.last);
        EXPECT_EQ(Kelb_Main::isReconnect, c.reconnects);
        // Ends a reconnect the row may have started, so that the next row begins without one.
        MsgProc::reconnectFinished();
    }
}

}  // namespace
