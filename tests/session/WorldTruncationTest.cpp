// Creature-family messages whose count or length claims one byte more than the frame holds, sent
// by the test server: each is dropped and reported by the pump, reaches no handler and changes
// nothing; the whole frames after them are handled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MsgDefines/AvatarMsgs/stClientErrorMsg.h"
#include "MsgProc.h"
#include "SessionFixture.h"
#include "devserver/Frames.h"
#include "devserver/GameServer.h"
#include "network/TcpSock.h"
#include "network/UnhandledMessages.h"
#include "support/GoldenFrames.h"
#include "support/UncaughtCapture.h"

namespace {

using sessiontest::Session;

// The golden frames whose read goes on past the fixed part into a tail that ends the frame.
std::vector<rt::Value> tailedCases() {
    std::vector<rt::Value> out;
    for (const char* family : {"appearance", "state", "skill"}) {
        for (const rt::Value& c : testsupport::goldenCases(family)) {
            const size_t length = c["frame"].toString().size() / 2;
            if (c["decode"].toBoolean() && c["end"].toInt() > c["size"].toInt() &&
                static_cast<size_t>(c["end"].toInt()) == length) {
                out.push_back(c);
            }
        }
    }
    return out;
}

TEST_F(Session, WorldMessagesCutOneByteShortAreDroppedAndTheNextFramesHandled) {
    const std::vector<rt::Value> cases = tailedCases();
    // Masked values, items, chat, tip and error texts, skills.
    ASSERT_GE(cases.size(), 8u);
    devserver::Bytes cut, full;
    std::vector<int> whole;
    auto add = [&](devserver::Bytes& stream, const devserver::Bytes& message) {
        const auto frame = devserver::encodeServerFrame(message, message.size() % 2 == 0);
        stream.insert(stream.end(), frame.begin(), frame.end());
    };
    for (const rt::Value& c : cases) {
        const std::vector<uint8_t> m = testsupport::fromHex(c["frame"].toString());
        const auto id = static_cast<uint16_t>(m[6] << 8 | m[7]);
        add(cut, devserver::makeMessage(id, devserver::Bytes(m.begin() + 8, m.end() - 1)));
        add(full, m);
        whole.push_back(id);
    }

    devserver::GameServer server;
    server.onConnect([&](devserver::GameConnection& c) { c.sendChunked(cut, 3, 300); });
    server.start();
    support::UncaughtCapture errors;
    network::UnhandledMessages::clear();
    MsgDefines::AvatarMsgs::stClientErrorMsg::szError.clear();
    connectInGame(server.port());

    // The cut frames first: each reported, none noted, the error text untouched.
    ASSERT_TRUE(waitUntil([&] {
        return errors.reports().size() >= cases.size() ||
               !network::UnhandledMessages::entries().empty();
    }));
    EXPECT_EQ(errors.reports().size(), cases.size());
    for (const std::string& m : errors.messages()) EXPECT_NE(m.find("2006"), std::string::npos) << m;
    for (const auto& e : network::UnhandledMessages::entries()) ADD_FAILURE() << "noted " << e.ncmd;
    EXPECT_EQ(MsgDefines::AvatarMsgs::stClientErrorMsg::szError, "");

    // Then the whole frames: every one handled.
    server.connections().at(0).sendChunked(full, 4, 300);
    ASSERT_TRUE(waitUntil([&] { return network::UnhandledMessages::entries().size() >= whole.size(); }));
    std::vector<int> noted;
    for (const auto& e : network::UnhandledMessages::entries()) noted.push_back(e.ncmd);
    EXPECT_EQ(noted, whole);
    EXPECT_EQ(errors.reports().size(), cases.size());
    EXPECT_EQ(MsgDefines::AvatarMsgs::stClientErrorMsg::szError, "错误");
    network::TcpSock::getMe()->close();
}

}  // namespace
