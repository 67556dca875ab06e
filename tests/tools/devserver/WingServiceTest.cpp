// The test server's wing service: the wings' data call answered on the asking route from
// the stage it keeps, beside another service's call handler; other systems and functions left
// unanswered.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "devserver/Frames.h"
#include "devserver/GameServer.h"
#include "devserver/WingService.h"
#include "devserver/ScriptService.h"
#include "tools/devserver/PlainClient.h"

namespace {

using devserver::Bytes;
using namespace std::chrono_literals;

Bytes call(const std::string& text) {
    Bytes body;
    devserver::appendLE32(body, 1);
    const Bytes gbk = devserver::gbkFromUtf8(text);
    devserver::appendLE32(body, static_cast<std::uint32_t>(gbk.size() + 1));
    body.insert(body.end(), gbk.begin(), gbk.end());
    body.push_back(0);
    return devserver::makeMessage(devserver::kScriptCallId, body);
}

TEST(WingServiceTest, TheWingsDataCallIsAnsweredFromTheKeptStage) {
    devserver::GameServer server;
    devserver::ScriptService scripts(server);
    int heardByOther = 0;
    scripts.onCall([&](devserver::GameConnection&, const devserver::ScriptCall&) { ++heardByOther; });
    devserver::WingService growth(scripts);
    server.start();
    devserver_test::PlainClient client(server.port());
    ASSERT_TRUE(client.connected());
    Bytes pending;
    auto ask = [&](const std::string& text, std::chrono::milliseconds wait) {
        EXPECT_TRUE(client.send(devserver::encodeClientFrame(call(text))));
        std::vector<std::string> got;
        for (auto w = wait;; w = 150ms) {
            const Bytes b = client.readSome(w);
            if (b.empty()) return got;
            pending.insert(pending.end(), b.begin(), b.end());
            auto r = devserver::decodeServerFrames(pending);
            pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(r.consumed));
            for (auto& m : r.messages) got.push_back(devserver::utf8FromGbk(devserver::messageBody(m).subspan(8)));
        }
    };
    EXPECT_EQ(ask("shuxingxitong_minabandakai(shenyiDialog`1,9)", 2000ms),
              std::vector<std::string>{"opendialog`shenyiDialog`1+0+2001+2002+15+100+5000-3"});
    growth.setWings({2003, 0, 40, 100, 0, 0});
    EXPECT_EQ(ask("shuxingxitong_minabandakai(otherDialog`4,9)", 2000ms),
              std::vector<std::string>{"opendialog`otherDialog`4+0+2003+0+40+100+0-0"});
    for (const char* other : {"shuxingxitong_minabandakai(exploitDialog`1,10)", "shuxingxitong_minabandakai(shenyiDialog`1)",
                              "shuxingxitong_minabandakai(9)", "shuxingxitong_shengji(shenyiDialog`2,9,0,0)"})
        EXPECT_TRUE(ask(other, 300ms).empty()) << other;
    EXPECT_EQ(heardByOther, 6);
    server.stop();
}

}  // namespace
