// The session layer in a test: a fake-clock loop, fresh folder roots, what the client sends
// captured and decoded, a few texts of the global text table, and helpers that make server
// messages with the game's own message classes. End-to-end tests show the main screen on a
// headless stage (showMainScreen) and tap what the player sees there.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Kelb_Main.h"
#include "MsgProc.h"
#include "devserver/Frames.h"
#include "devserver/GameServer.h"
#include "devserver/GrowthService.h"
#include "devserver/ScriptService.h"
#include "network/Struct.h"
#include "network/TcpSock.h"
#include "rt/ByteArray.h"
#include "rt/Charset.h"
#include "rt/FrameDriver.h"
#include "starling/display/DisplayObject.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/StageTimer.h"
#include "support/HudLayout.h"
#include "support/KitAssets.h"
#include "support/LoginScreen.h"
#include "support/TempDir.h"
#include "support/UiLayers.h"
#include "support/UncaughtCapture.h"
#include "support/Wait.h"
#include "support/game/MainScreenTaps.h"
#include "support/game/SentArrived.h"
#include "support/starling/HeadlessStage.h"
#include "support/starling/Tap.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"

namespace sessiontest {

// The bytes of a record or message, as a fresh array at position 0.
inline std::shared_ptr<rt::ByteArray> bytesOf(network::StructBase& m) {
    auto out = std::make_shared<rt::ByteArray>();
    out->writeBytes(*m.data());
    out->setPosition(0);
    return out;
}

class Session : public ::testing::Test {
protected:
    void SetUp() override {
        dir.installRoots();
        testsupport::writeLoginLayouts(dir);
        network::TcpSock::getMe()->captureSends([this](std::span<const uint8_t> frame) {
            devserver::ClientFrames f = devserver::decodeClientFrames(frame);
            ASSERT_TRUE(f.error.empty()) << f.error;
            for (auto& m : f.messages) sent.push_back(std::move(m));
        });
        MsgProc::Init();
        installTexts(
            "@node type=login id=-101 str=账号已冻结\r\n"
            "@node type=login id=-56 str=正在存档\r\n"
            "@node type=login id=-6 str=账号已在线\r\n"
            "@node type=login id=-3 str=密码错误\r\n"
            "@node type=login id=4 str=角色不可用\r\n"
            "@node type=loginerrortxt id=6 str=名字已被使用\r\n"
            "@node type=loginerrortxt id=5 str=\r\n");
    }
    void TearDown() override {
        Kelb_Main::ClientMapchangeComplete = false;
        hud.reset();
        stage.reset();
        network::TcpSock::getMe()->captureSends({});
    }

    // The main screen on the UI layers of a headless stage, where a player taps it, as the game
    // has it once in the game: its layout and its atlases loaded. `windows` are the kit layouts of
    // the windows the test opens, `atlases` the picture packages those windows load from the
    // application folder when they open. From here on the stage's clock is the session's.
    void showMainScreen(std::initializer_list<const char*> windows = {}, std::initializer_list<const char*> atlases = {}) {
        stage = std::make_unique<testsupport::HeadlessStage>(Kelb_Main::StageWidth, Kelb_Main::StageHeight);
        starling::utils::StageTimer::install(stage->starling());
        testsupport::installUiLayers(*stage->root(), Kelb_Main::StageWidth, Kelb_Main::StageHeight);
        testsupport::installHudLayout(dir);
        for (const char* w : windows) testsupport::installKitLayout(dir, w);
        for (const char* a : atlases) testsupport::installKitAtlasPackage(dir, a);
        testsupport::loadKitAssets(*stage, dir, {"ui_base", "ui_control"});
        hud = ui::control::getme();
        hud->setVisible(true);
        ASSERT_TRUE(waitUntil([&] { return hud->nComplete && hud->stage(); }, false));
    }
    // A player's tap on a control of the stage (testsupport::tap); a missing control fails too.
    ::testing::AssertionResult tap(const std::shared_ptr<starling::display::DisplayObject>& control) {
        if (!control) return ::testing::AssertionFailure() << "no such control";
        return testsupport::tap(*stage, *control);
    }
    // A tap on the main screen's button.
    ::testing::AssertionResult tapHud(int button) { return testsupport::tapMainScreen(*stage, *hud, {button}); }
    // The server's list of the functions open to the player, after the icon configuration the
    // list needs, as the server sends them once the map is in; waits until the main screen holds
    // them. The main screen's buttons of those functions open their windows.
    ::testing::AssertionResult openFunctions(devserver::GameConnection& c, const std::vector<std::string>& keys) {
        Kelb_Main::ClientMapchangeComplete = true;
        std::string command = "opendialog`control`19";
        for (const auto& k : keys) command += "+" + k;
        c.sendMessage(devserver::makeScriptCommand(devserver::GrowthService::iconConfigurationCommand()));
        c.sendMessage(devserver::makeScriptCommand(command));
        if (!waitUntil([&] { return hud->openBtnindexLst == keys; }))
            return ::testing::AssertionFailure() << "the server's function list did not reach the main screen";
        return ::testing::AssertionSuccess();
    }
    // The window the player opens with the main screen's buttons tapped in turn (a menu's button,
    // then one of the menu's), once it is shown with its pictures; none, and a failure, otherwise.
    template <class Window>
    std::shared_ptr<Window> opened(std::initializer_list<int> buttons) {
        if (auto r = testsupport::tapMainScreen(*stage, *hud, buttons); !r) {
            ADD_FAILURE() << r.message();
            return nullptr;
        }
        auto d = Window::instance();
        if (!waitUntil([&] { return (d = Window::instance()) && d->nComplete && d->visible() && d->stage(); })) {
            ADD_FAILURE() << "the window did not show";
            return nullptr;
        }
        return d;
    }
    // Proof that the exchange with the server has settled: the client handled everything the
    // server sent so far, and whatever the client sent in answer reached the server.
    ::testing::AssertionResult settled(devserver::GameServer& server) {
        auto handled = testsupport::handledAll(server, [&] {
            MsgProc::DoMsg();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            clockDriver().turn(16);
        });
        if (!handled) return handled;
        return testsupport::sentArrived(server, clockDriver());
    }
    // A tap on the alert box's button once the box is shown with its pictures.
    ::testing::AssertionResult tapAlert(int n) {
        if (!waitUntil([&] { return ui::alertdialogmanager::button(n) && ui::alertdialogmanager::button(n)->stage(); }))
            return ::testing::AssertionFailure() << "no alert box";
        return tap(ui::alertdialogmanager::button(n));
    }
    // Whether the window shows with its pictures (waited for).
    template <class Window>
    bool shown(const std::shared_ptr<Window>& w) {
        return waitUntil([&] { return w && w->nComplete && w->visible() && w->stage(); });
    }
    // The frame driver whose clock the game runs on: the stage's once it is there.
    rt::FrameDriver& clockDriver() { return stage ? stage->driver() : driver; }

    static void installTexts(const std::string& text) {
        const std::vector<uint8_t> gbk = rt::encodeText(text, "gb2312");
        auto bytes = std::make_shared<rt::ByteArray>(gbk);
        starling::utils::AssetManager::getme()->addByteArray("string", bytes);
        starling::utils::BdfManager::setGlobalString("string");
    }

    // Hands a server message to the router as the pump does.
    static void receive(const std::shared_ptr<rt::ByteArray>& m) {
        m->setPosition(0);
        MsgProc::ProcessMsg(network::Struct::ReadPackCmd(m), m);
    }
    static void receive(network::StructBase& m) { receive(bytesOf(m)); }

    // Connects the client's socket, in the game, to a test server on loopback.
    static void connectInGame(uint16_t port) {
        Kelb_Main::g_gameProc = Kelb_Main::PROG_GAME;
        network::TcpSock::getMe()->ConnectServer("127.0.0.1", port);
    }
    // Waits until done() holds, pumping the received messages before each check when `pump` is
    // set: for at most the wait budget of real time (testsupport::waitWithin), or for at most
    // maxTurns turns when given (testsupport::waitFor). Each turn gives the servers a little real
    // time and moves the game's clock by 16 ms.
    bool waitUntil(const std::function<bool()>& done, bool pump = true, std::optional<int> maxTurns = std::nullopt) {
        const auto check = [&] {
            if (pump) MsgProc::DoMsg();
            return done();
        };
        if (maxTurns) return testsupport::waitFor(clockDriver(), check, *maxTurns);
        return testsupport::waitWithin(testsupport::kWaitBudget, check, [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            clockDriver().turn(16);
        });
    }

    // Ids of the messages the client sent, in order.
    std::vector<int> sentIds() const {
        std::vector<int> ids;
        for (const auto& m : sent) ids.push_back(devserver::messageId(m));
        return ids;
    }
    // The last sent message with the id, as bytes, or none.
    std::shared_ptr<rt::ByteArray> lastSent(int id) const {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it) {
            if (devserver::messageId(*it) == id) {
                auto b = std::make_shared<rt::ByteArray>(*it);
                b->setPosition(0);
                return b;
            }
        }
        return nullptr;
    }

    rt::FrameDriver driver;
    testsupport::TempDir dir;
    std::vector<devserver::Bytes> sent;
    // Set by showMainScreen.
    std::unique_ptr<testsupport::HeadlessStage> stage;
    std::shared_ptr<ui::control> hud;
};

}  // namespace sessiontest
