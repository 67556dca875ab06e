// Messages sent through the game-server socket reach the test server whole.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "MsgDefines/HeartbeatCheckEncoder.h"
#include "devserver/GameServer.h"
#include "network/Struct.h"
#include "network/TcpSock.h"
#include "rt/ByteArray.h"
#include "rt/FrameDriver.h"

namespace {

using Bytes = std::vector<uint8_t>;

class Body : public network::Struct {
public:
    Body() {
        AddProperty("n", TYPE_INT);
        AddProperty("text", TYPE_STRING, 2000);
        setCmd(0x0301);
    }
};

TEST(TcpSockGameServer, SentMessagesArriveAsBuilt) {
    rt::FrameDriver driver;
    devserver::GameServer server;
    server.start();
    auto sock = network::TcpSock::getMe();
    sock->connect("127.0.0.1", server.port());
    ASSERT_TRUE(driver.runUntil(
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return sock->connected();
        },
        5000));

    MsgDefines::HeartbeatCheckEncoder beat;
    beat.SetValue("checknum", 3);
    Body body;
    body.SetValue("n", -5);
    body.SetValue("text", std::string(1500, 'q'));
    beat.send();
    body.send();
    beat.send();
    // The loop hands the writes to the network.
    ASSERT_TRUE(driver.runUntil(
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return server.received().size() >= 3;
        },
        5000));

    auto first = server.waitForMessage(0xFFFE, std::chrono::seconds(5));
    auto second = server.waitForMessage(0x0301, std::chrono::seconds(5));
    auto third = server.waitForMessage(0xFFFE, std::chrono::seconds(5));
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(first->message, beat.data()->vector());
    EXPECT_EQ(second->message, body.data()->vector());
    EXPECT_EQ(third->message, beat.data()->vector());
    sock->close();
}

}  // namespace
