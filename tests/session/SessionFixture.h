// The session layer in a test: a fake-clock loop, fresh folder roots, what the client sends
// captured and decoded, a few texts of the global text table, and helpers that make server
// messages with the game's own message classes.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Kelb_Main.h"
#include "MsgProc.h"
#include "devserver/Frames.h"
#include "network/Struct.h"
#include "network/TcpSock.h"
#include "rt/ByteArray.h"
#include "rt/Charset.h"
#include "rt/FrameDriver.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "support/LoginScreen.h"
#include "support/TempDir.h"
#include "support/UncaughtCapture.h"
#include "support/Wait.h"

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
    void TearDown() override { network::TcpSock::getMe()->captureSends({}); }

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
    // Waits (testsupport::waitFor) until done() holds, pumping the received messages before each
    // check when `pump` is set.
    bool waitUntil(const std::function<bool()>& done, bool pump = true, int maxTurns = 5000) {
        return testsupport::waitFor(
            driver,
            [&] {
                if (pump) MsgProc::DoMsg();
                return done();
            },
            maxTurns);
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
};

}  // namespace sessiontest
