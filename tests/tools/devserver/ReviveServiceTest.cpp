// The test server's death, revival and welcome over a plain client: the death's messages, the
// answer of a revive choice (in town or in place) only while the hero is dead, and the record of
// the calls.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "devserver/Creatures.h"
#include "devserver/Frames.h"
#include "devserver/GameServer.h"
#include "devserver/ReviveService.h"
#include "devserver/ScriptService.h"
#include "tools/devserver/PlainClient.h"
#include "tools/devserver/ScriptAsk.h"

namespace {

using namespace std::chrono_literals;
using devserver::Bytes;
using devserver_test::hexOf;

// Fixture that runs a real server on its own port with one plain client, so the checks see the
// bytes a client would get. Hero 7 and killer 900 come back as ids in the expected messages. The
// bytes in `pending` are shared by received() and ask(), so a frame split between two reads is
// completed by whichever reads next.
class ReviveServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        server = std::make_unique<devserver::GameServer>();
        scripts = std::make_unique<devserver::ScriptService>(*server, 0);
        options.hero = 7;
        options.killer = 900;
        service = std::make_unique<devserver::ReviveService>(*scripts, options);
        server->start();
        client = std::make_unique<devserver_test::PlainClient>(server->port());
        ASSERT_TRUE(client->connected());
        // The client can be connected before the server lists the connection, and kill() and
        // welcome() need that entry. The loop polls up to 200 times, 10 ms apart, so about two
        // seconds.
        for (int i = 0; i < 200 && server->connections().empty(); ++i) std::this_thread::sleep_for(10ms);
        ASSERT_FALSE(server->connections().empty());
    }
    void TearDown() override {
        // Goes from user to used: the service was built on the scripts and the scripts on the
        // server, so each goes before what it refers to.
        client.reset();
        service.reset();
        scripts.reset();
        server->stop();
    }
    // What the server sent since, script commands as text, the rest in hex.
    std::vector<std::string> received() {
        std::vector<std::string> got;
        // The first read waits up to 2 s, later ones 150 ms, and the first empty read ends the
        // list. Expecting silence here therefore costs the whole first wait.
        for (auto w = 2000ms;; w = 150ms) {
            const Bytes b = client->readSome(w);
            if (b.empty()) return got;
            pending.insert(pending.end(), b.begin(), b.end());
            auto r = devserver::decodeServerFrames(pending);
            // Removes only whole decoded frames; the start of an unfinished one stays for the next
            // read.
            pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(r.consumed));
            for (auto& m : r.messages) got.push_back(text(m));
        }
    }
    static std::string text(const Bytes& m) {
        // The text of a script command begins after the first 8 bytes of its body.
        if (devserver::messageId(m) == devserver::kScriptCommandId)
            return devserver::utf8FromGbk(devserver::messageBody(m).subspan(8));
        // Cuts the message to its own length field plus the prefix, dropping frame padding. This
        // is the form askMessages gives, so expected messages passed through text() compare equal
        // to received ones.
        const size_t n = std::min<size_t>(m.size(), devserver::readLE32(m, 0) + devserver::kHeadPrefix);
        return hexOf(devserver::ByteView(m).first(n));
    }
    std::vector<std::string> ask(const std::string& call) {
        return devserver_test::askMessages(*client, pending, call, 500ms);
    }
    void kill() {
        auto conns = server->connections();
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_FALSE(conns.empty());
        service->kill(conns.front());
    }

    devserver::ReviveOptions options;
    std::unique_ptr<devserver::GameServer> server;
    std::unique_ptr<devserver::ScriptService> scripts;
    std::unique_ptr<devserver::ReviveService> service;
    std::unique_ptr<devserver_test::PlainClient> client;
    Bytes pending;
};

TEST_F(ReviveServiceTest, TheDeathBringsTheWindowAndARevivalInTownMovesTheHero) {
    // Unanswered, yet it is the first entry in the records checked at the end.
    EXPECT_TRUE(ask("FuHuoQianDuan(1)").empty());  // not dead: no answer

    kill();
    EXPECT_EQ(received(), (std::vector<std::string>{text(devserver::makeHit(7, 900, 100, 0, 100)),
                                                    text(devserver::makeLifeState(7, 1)),
                                                    "opendialog`reviveDialog`1+野猪王+10+20+1"}));
    EXPECT_TRUE(service->dead());
    // Choice 1 closes with a move to cell 22,22; choice 2 below gives the same first three
    // messages without it.
    EXPECT_EQ(ask("FuHuoQianDuan(1)"),
              (std::vector<std::string>{"opendialog`reviveDialog`2", text(devserver::makeLifeState(7, 0)),
                                        text(devserver::makeHit(7, 7, 0, 100, 100)),
                                        text(devserver::makeSpaceMove(7, 22, 22, 4))}));
    EXPECT_FALSE(service->dead());
    EXPECT_TRUE(ask("FuHuoQianDuan(1)").empty());  // the repeated automatic request

    kill();
    // Drains the death's messages, which would otherwise be read as part of the next answer.
    received();
    EXPECT_EQ(ask("FuHuoQianDuan(2)"),
              (std::vector<std::string>{"opendialog`reviveDialog`2", text(devserver::makeLifeState(7, 0)),
                                        text(devserver::makeHit(7, 7, 0, 100, 100))}));
    // Three calls with 1 (before the death, answered, repeated) and one with 2: calls are recorded
    // whether or not they were answered.
    EXPECT_EQ(service->records(),
              (std::vector<std::string>{"FuHuoQianDuan(1)", "FuHuoQianDuan(1)", "FuHuoQianDuan(1)", "FuHuoQianDuan(2)"}));
}

TEST_F(ReviveServiceTest, TheWelcomeIsPushedAndItsGreetingRecorded) {
    auto conns = server->connections();
    service->welcome(conns.front());
    EXPECT_EQ(received(), std::vector<std::string>{"opendialog`welcomedialog`1"});
    EXPECT_TRUE(ask("HuangYingJieMian_QianDuan()").empty());
    // The hero never died here, so the choice gets no answer but is still recorded.
    EXPECT_TRUE(ask("FuHuoQianDuan(3)").empty());
    EXPECT_EQ(service->records(), (std::vector<std::string>{"HuangYingJieMian_QianDuan()", "FuHuoQianDuan(3)"}));
}

}  // namespace
