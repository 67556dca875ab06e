// The one-request latch on the fake clock: a second begin while a request is in flight is
// refused, the answer opens it, and an answer that never comes opens it after the time-out.
#include <gtest/gtest.h>

#include <memory>

#include "component/RequestLatch.h"
#include "rt/Clock.h"
#include "rt/FakeClock.h"

namespace {

class RequestLatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = rt::Clock::currentShared();
        clock = std::make_shared<rt::FakeClock>(rt::FakeClock::kNearWrap);
        rt::Clock::install(clock);
    }
    void TearDown() override { rt::Clock::install(saved); }
    std::shared_ptr<rt::Clock> saved;
    std::shared_ptr<rt::FakeClock> clock;
};

TEST_F(RequestLatchTest, OneRequestUntilTheAnswerOrTheTimeOut) {
    component::RequestLatch latch(1000);
    EXPECT_FALSE(latch.pending());
    EXPECT_TRUE(latch.begin());
    EXPECT_FALSE(latch.begin()) << "a second tap before the answer";
    latch.end();
    EXPECT_TRUE(latch.begin()) << "after the answer";

    // No answer: still closed just before the time-out (across the 32-bit timer's wrap), open at it.
    clock->advance(999);
    EXPECT_TRUE(latch.pending());
    EXPECT_FALSE(latch.begin());
    clock->advance(1);
    EXPECT_FALSE(latch.pending());
    EXPECT_TRUE(latch.begin());
    EXPECT_TRUE(latch.pending());
}

}  // namespace
