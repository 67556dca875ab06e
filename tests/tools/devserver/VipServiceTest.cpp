// The test server's VIP window and recharge gifts over a plain client: the state answers, a
// claim of a claimable level or package or tier and the refusal of another, and the record of
// every call.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "devserver/Frames.h"
#include "devserver/GameServer.h"
#include "devserver/ScriptService.h"
#include "devserver/VipService.h"
#include "tools/devserver/PlainClient.h"

namespace {

using namespace std::chrono_literals;
using devserver::Bytes;

// Everything is held by pointer so that SetUp and TearDown decide the order in which the parts are
// built and let go.
class VipServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        server = std::make_unique<devserver::GameServer>();
        scripts = std::make_unique<devserver::ScriptService>(*server, 0);
        service = std::make_unique<devserver::VipService>(*scripts);
        server->start();
        client = std::make_unique<devserver_test::PlainClient>(server->port());
        ASSERT_TRUE(client->connected());
        // The client's connect can succeed before the server lists the connection, so this polls
        // for up to 200 * 10 ms = 2 s.
        for (int i = 0; i < 200 && server->connections().empty(); ++i) std::this_thread::sleep_for(10ms);
        ASSERT_FALSE(server->connections().empty());
    }
    // The client goes first, then each service before the object it was built on; the server is
    // stopped last and destroyed with the fixture.
    void TearDown() override {
        client.reset();
        service.reset();
        scripts.reset();
        server->stop();
    }
    // The command texts the call is answered with (read until quiet).
    std::vector<std::string> ask(const std::string& call) {
        // The body is a 32-bit 1, the text's length with its closing zero, the text in GBK and the
        // zero. For vip_shuangbeilingqu, 19 characters, the length is 20 and the body 4 + 4 + 20 =
        // 28 bytes.
        Bytes body;
        devserver::appendLE32(body, 1);
        // The length has to be counted after the conversion, because Chinese text takes a
        // different number of bytes in GBK than in UTF-8.
        const Bytes gbk = devserver::gbkFromUtf8(call);
        devserver::appendLE32(body, static_cast<std::uint32_t>(gbk.size() + 1));
        body.insert(body.end(), gbk.begin(), gbk.end());
        body.push_back(0);
        EXPECT_TRUE(client->send(devserver::encodeClientFrame(devserver::makeMessage(devserver::kScriptCallId, body))));
        std::vector<std::string> out;
        // The answer's text begins after 8 bytes, the size of the two numbers that also precede
        // the text of a call.
        for (const auto& m : devserver_test::readUntilQuiet(*client, pending, 500ms))
            out.push_back(devserver::utf8FromGbk(devserver::messageBody(m).subspan(8)));
        return out;
    }

    std::unique_ptr<devserver::GameServer> server;
    std::unique_ptr<devserver::ScriptService> scripts;
    std::unique_ptr<devserver::VipService> service;
    std::unique_ptr<devserver_test::PlainClient> client;
    Bytes pending;
};

TEST_F(VipServiceTest, VipStateAndClaims) {
    using V = std::vector<std::string>;
    // The twelve numbers after 5000 are the levels' states. Level 3 has 0 and can be claimed,
    // level 5 has 1 and is refused below.
    EXPECT_EQ(ask("vip_dengjijianglilingqu(vipDialog`1,0)"), V{"opendialog`vipDialog`1+5+2600+5000+2+2+0+2+1+1+1+1+1+1+1+1"});
    EXPECT_EQ(ask("vip_dengjijianglilingqu(vipDialog`2,3)"), V{"opendialog`vipDialog`2"});
    // A refused level claim gets no message at all, so the expected list is empty.
    EXPECT_EQ(ask("vip_dengjijianglilingqu(vipDialog`2,3)"), V{}) << "claimed already";
    EXPECT_EQ(ask("vip_dengjijianglilingqu(vipDialog`2,5)"), V{});
    // Only the third state has changed, from 0 to 2.
    EXPECT_EQ(ask("vip_dengjijianglilingqu(vipDialog`1,0)"), V{"opendialog`vipDialog`1+5+2600+5000+2+2+2+2+1+1+1+1+1+1+1+1"});
    EXPECT_EQ(ask("vip_shuangbeilingqu"), V{});
    // Refused and unanswered calls are recorded as well. The last one was sent without parentheses
    // and is recorded with an empty pair.
    EXPECT_EQ(service->records(), (V{"vip_dengjijianglilingqu(vipDialog`1,0)", "vip_dengjijianglilingqu(vipDialog`2,3)",
                                     "vip_dengjijianglilingqu(vipDialog`2,3)", "vip_dengjijianglilingqu(vipDialog`2,5)",
                                     "vip_dengjijianglilingqu(vipDialog`1,0)", "vip_shuangbeilingqu()"}));
}

TEST_F(VipServiceTest, GiftStatesAndClaims) {
    using V = std::vector<std::string>;
    EXPECT_EQ(ask("shouchong_sys(FirstTopUpDialog`1,0)"), V{"opendialog`FirstTopUpDialog`1+0"});
    EXPECT_EQ(ask("shouchong_sys(control`25,0)"), V{"opendialog`control`25+0+8300=1=1-8301=2=1=3-8302=5=0"});
    EXPECT_EQ(ask("shouchong_sys(FirstTopUpDialog`2,1)"), V{"opendialog`FirstTopUpDialog`2+99"});
    // The service remembers the claim: the first is answered with 99, the repeat with 0. A
    // repeated VIP level claim gets no answer instead.
    EXPECT_EQ(ask("shouchong_sys(FirstTopUpDialog`2,1)"), V{"opendialog`FirstTopUpDialog`2+0"});
    // Starts with a plus because it is appended to the numbers at the head of each answer. The
    // tiers are joined by plus signs, and a tier's number and its items by minus signs.
    const std::string lists = "+1-8300=1=1+2-8301=1=1+3-8302=2=0-8300=1=1+4-8301=3=1+5-8302=5=1";
    EXPECT_EQ(ask("meirichongzhi_sys(DailyTopUpDialog`1,0)"), V{"opendialog`DailyTopUpDialog`1+300+1+1+2+2+2" + lists});
    // The same state is given under another dialog name and number, taken from the call.
    EXPECT_EQ(ask("meirichongzhi_sys(control`26,0)"), V{"opendialog`control`26+300+1+1+2+2+2" + lists});
    // Here a refusal is answered, unlike a refused VIP level: the state comes back with the same
    // numbers as before.
    EXPECT_EQ(ask("meirichongzhi_sys(DailyTopUpDialog`2,3)"), V{"opendialog`DailyTopUpDialog`2+300+1+1+2+2+2" + lists})
        << "tier 3 is not claimable";
    // A tier that is not a number gets no answer, not even the state.
    EXPECT_EQ(ask("meirichongzhi_sys(DailyTopUpDialog`2,x)"), V{});
}

}  // namespace
