// Proof that the client sent nothing more: a test that checks that an action sent no request
// cannot just look after some frames, since on a loaded machine the request may still be on its
// way. sentArrived has the client send one more message, the latency probe, and turns the loop
// until the test server has recorded it. The client's messages share one TCP connection and the
// server reads and handles them one at a time in arrival order, so once the probe is in, every
// message the client sent before it has been recorded and handled too:
//
//   d->m_cAgreeBtn->onClick();
//   ASSERT_TRUE(testsupport::sentArrived(game, stage->driver()));
//   EXPECT_TRUE(callsOf("KuaFuBoss_Response_jiemeng").empty());
//
// The probe goes out with its flag set (the game screen's own probes leave it clear), so a probe
// of the game screen in between is not taken for it. The turns leave the fake clock standing:
// no timer of the client fires meanwhile. The server answers the probe as it answers any.
//
// The other way round, handledAll proves that the client has handled everything the server sent
// so far (a pushed command that must change nothing, say): the server sends a heartbeat that
// asks for an answer, and the test runs its frames until the answer is in. The client handles
// its messages in arrival order, so by then it has handled every message sent before.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

#include "MsgDefines/stCretPing.h"
#include "devserver/Frames.h"
#include "devserver/GameServer.h"
#include "rt/FrameDriver.h"
#include "support/Wait.h"

namespace testsupport {

inline ::testing::AssertionResult sentArrived(devserver::GameServer& server, rt::FrameDriver& driver,
                                              std::chrono::milliseconds budget = kWaitBudget) {
    const std::size_t mark = server.received().size();
    auto probe = std::make_shared<MsgDefines::stCretPing>();
    probe->SetValue("boAct", true);
    probe->send();
    const auto arrived = [&] {
        const auto all = server.received();
        for (std::size_t i = mark; i < all.size(); ++i) {
            const auto body = all[i].body();
            if (all[i].id == MsgDefines::stCretPing::value && !body.empty() && body[0] != 0) return true;
        }
        return false;
    };
    const bool in = waitWithin(budget, arrived, [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        driver.turn(0);
    });
    if (in) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the client's probe did not reach the test server within " << budget.count()
                                         << " ms (is the client connected?)";
}

inline ::testing::AssertionResult handledAll(devserver::GameServer& server, const std::function<void()>& frame,
                                             std::chrono::milliseconds budget = kWaitBudget) {
    static std::uint8_t next = 0;
    const std::uint8_t checknum = ++next;
    const std::size_t mark = server.received().size();
    const auto open = server.connections();
    if (open.empty() || !open.back().isOpen()) return ::testing::AssertionFailure() << "no client is connected";
    auto connection = open.back();
    connection.sendMessage(devserver::makeHeartbeat(1, checknum));
    const auto answered = [&] {
        const auto all = server.received();
        for (std::size_t i = mark; i < all.size(); ++i) {
            const auto body = all[i].body();
            if (all[i].id == devserver::kHeartbeatId && body.size() >= 2 && body[1] == checknum) return true;
        }
        return false;
    };
    if (waitWithin(budget, answered, frame)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the client did not answer the heartbeat within " << budget.count() << " ms";
}

}  // namespace testsupport
