// The test server's NPC talks: a talk request answered with the NPC's talk, a choice with the
// quest messages of its function text, and both recorded.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "devserver/Frames.h"
#include "devserver/GameServer.h"
#include "devserver/NpcTalkService.h"
#include "tools/devserver/PlainClient.h"

namespace {

using devserver::Bytes;
using namespace std::chrono_literals;

// The fixture runs one server with a single talk and a single answer, and one plain client on it.
// Members are destroyed in reverse order of declaration, so the client and the service go before
// the server the service was built on.
class NpcTalkServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Only NPC 5001 and the text "questfinish~12" are known here; the other id and text used
        // below are the unanswered cases. The service is attached before the server starts taking
        // connections.
        talks = std::make_unique<devserver::NpcTalkService>(
            server, std::vector<devserver::NpcTalkLine>{{5001, "<npc npcname='守卫' text='你好' id='1201'/>"}},
            std::vector<devserver::NpcTalkAnswer>{{"questfinish~12", 12, 3, {13, 0, 0, "下一步"}}});
        server.start();
        client = std::make_unique<devserver_test::PlainClient>(server.port());
        ASSERT_TRUE(client->connected());
    }
    void TearDown() override { server.stop(); }

    std::vector<Bytes> exchange(const Bytes& message) {
        EXPECT_TRUE(client->send(devserver::encodeClientFrame(message)));
        // Each message as written: its frame may pad it.
        std::vector<Bytes> got;
        for (const auto& m : devserver_test::readUntilQuiet(*client, pending, 1500ms)) {
            // The head's first four bytes count what follows the kHeadPrefix bytes, so the written
            // length is the sum of both. The min keeps a count larger than the received message
            // from running past its end.
            const size_t n = std::min<size_t>(m.size(), devserver::readLE32(m, 0) + devserver::kHeadPrefix);
            got.emplace_back(m.begin(), m.begin() + static_cast<std::ptrdiff_t>(n));
        }
        return got;
    }
    static Bytes visit(std::uint32_t tmp) {
        return devserver::MessageWriter(0x0428).int32(static_cast<std::int32_t>(tmp)).word(30).word(31).finish();
    }
    // The leading 0, the text and the byte 1 come back in the service's record as type, f and
    // showone.
    static Bytes choice(const std::string& f) {
        return devserver::MessageWriter(0x0901).byte(0).text(f, 116).byte(1).zeros(48).int32(0).int32(0).byte(0).finish();
    }

    devserver::GameServer server;
    std::unique_ptr<devserver::NpcTalkService> talks;
    std::unique_ptr<devserver_test::PlainClient> client;
    Bytes pending;
};

TEST_F(NpcTalkServiceTest, ATalkRequestGetsTheTalkAndAChoiceItsQuestMessages) {
    auto got = exchange(visit(5001));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], devserver::makeNpcTalk(5001, "<npc npcname='守卫' text='你好' id='1201'/>"));
    const auto body = devserver::messageBody(got[0]);
    // The comparison above has the same writer on both sides, so the count at offset 8 is checked
    // on its own against the bytes from offset 12 on.
    EXPECT_EQ(devserver::readLE32(body, 8), body.size() - 12) << "the count is the gb2312 text's length";
    EXPECT_TRUE(exchange(visit(5002)).empty()) << "an NPC without a talk";

    got = exchange(choice("questfinish~12"));
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], devserver::makeNpcQuestFinish(12, 3));
    // The second message is checked by its size and its first number, the 13 given in SetUp.
    ASSERT_EQ(devserver::messageBody(got[1]).size(), 2231u);
    EXPECT_EQ(devserver::readLE32(devserver::messageBody(got[1]), 0), 13u);
    EXPECT_TRUE(exchange(choice("exit")).empty());
    // Requests that got no answer, NPC 5002 and "exit", are recorded as well, in order of arrival.
    EXPECT_EQ(talks->records(), (std::vector<std::string>{"visit 5001 30 31", "visit 5002 30 31",
                                                          "choose type=0 f=questfinish~12 showone=1",
                                                          "choose type=0 f=exit showone=1"}));
}

}  // namespace
