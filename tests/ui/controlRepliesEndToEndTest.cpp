// The main screen's start-up reply end to end: the client enters the sample town on the test
// servers, the server pushes case 11 to "control", and the requests the reply makes reach the
// server in order; the server's answer to the bag request sets the bag's capacity.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "creatures/MainPlayer.h"
#include "devserver/ScriptService.h"
#include "support/map/TownSessionFixture.h"
#include "ui/bag.h"
#include "ui/control.h"

namespace {

class ControlRepliesEndToEnd : public maptest::TownSessionFixture {
protected:
    void SetUp() override {
        startSession({sampleTown()}, devserver::WorldOptions{});
        Game::create();
        scripts = std::make_unique<devserver::ScriptService>(game);
        scripts->answer({"baoguo_mianbandakai", "", {"opendialog`{route}`{n}+91"}});
    }
    void TearDown() override {
        scripts.reset();
        TownSessionFixture::TearDown();
    }

    // What the server received from `from` on, read with its own readers: script calls as
    // "function args", the team type (0x2820, btType a byte) and the relation list request
    // (0x0A01, btType LE32).
    std::vector<std::string> records(size_t from) const {
        std::vector<std::string> out;
        const auto all = game.received();
        for (size_t i = from; i < all.size(); ++i) {
            const auto& m = all[i];
            const auto body = m.body();
            if (m.id == devserver::kScriptCallId) {
                const auto call = devserver::readScriptCall(m.message);
                out.push_back(call.function + " " + call.args);
            } else if (m.id == 0x2820 && !body.empty()) {
                out.push_back("team type " + std::to_string(body[0]));
            } else if (m.id == 0x0A01 && body.size() >= 4) {
                out.push_back("relation list " + std::to_string(devserver::readLE32(body, 0)));
            }
        }
        return out;
    }

    std::unique_ptr<devserver::ScriptService> scripts;
};

TEST_F(ControlRepliesEndToEnd, TheStartUpReplyAsksInOrderAndTheBagAnswerSetsTheCapacity) {
    logIn();
    ASSERT_TRUE(frames([&] { return inGame() && worldService->waitForStep("ready", std::chrono::milliseconds(0)); }));
    Game::mainPlayer()->set_m_nLevel(66);
    const size_t from = game.received().size();
    scripts->push({"opendialog`control`11"});
    ASSERT_TRUE(frames([&] { return ui::bag::COUNT_MAX == 91 && records(from).size() >= 9; }));
    EXPECT_TRUE(ui::control::isluaReady);
    EXPECT_EQ(ui::bag::COUNT_H, 16);
    std::vector<std::string> got = records(from);
    got.resize(9);
    EXPECT_EQ(got, (std::vector<std::string>{
                       "pingtai_sys 1", "baoguo_mianbandakai control`41", "shuxingxitong_huoqukeshengji control`13",
                       "zaixian_fasongdaojishi control`15", "shifouyoujianglingqu control`21,1", "wakuangnumget control`28",
                       "huanrenwu_huoquhuanshu control`4", "team type 2", "relation list 1"}));
}

}  // namespace
