// The boss figures' shared atlas: one load for every holder, held until the last lets go, and
// a load that ends after everybody let go leaves nothing behind.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Game/ShellFixture.h"
#include "rt/Object.h"
#include "starling/textures/TextureAtlas.h"
#include "starling/utils/AssetManager.h"
#include "ui/bossChallenge/BossFixture.h"
#include "ui/bossChallenge/BossStandAtlas.h"
#include "support/Wait.h"

namespace {

using ui::bossChallenge::BossStandAtlas;

struct Window : rt::Object {
    int ready = 0;
    void onReady() { ++ready; }
};

class StandAtlas : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        bosstest::installFigurePackage(dir);
        startGame();
    }
    void settle() {
        testsupport::waitWithin(testsupport::kWaitBudget, [&] { return !(BossStandAtlas::loading()); }, [&] { stage.frame(); });
        ASSERT_FALSE(BossStandAtlas::loading());
    }
    static std::shared_ptr<Window> window() { return std::make_shared<Window>(); }
    static void hold(const std::shared_ptr<Window>& w) { BossStandAtlas::hold(w, rt::fn(w.get(), &Window::onReady)); }
};

TEST_F(StandAtlas, TwoHoldersShareOneLoadUntilTheLastLetsGo) {
    const auto a = window(), b = window();
    hold(a);
    EXPECT_TRUE(BossStandAtlas::loading());
    hold(b);  // no second load
    settle();
    ASSERT_TRUE(BossStandAtlas::atlas());
    EXPECT_TRUE(BossStandAtlas::atlas()->getTexture("stand_26_1"));
    EXPECT_EQ(a->ready, 1);
    EXPECT_EQ(b->ready, 1);
    const auto atlas = BossStandAtlas::atlas();

    BossStandAtlas::release(a.get());
    EXPECT_EQ(BossStandAtlas::atlas(), atlas);  // the other still draws from it
    EXPECT_EQ(BossStandAtlas::holders(), 1);
    // A holder coming now hears at once.
    const auto c = window();
    hold(c);
    EXPECT_EQ(c->ready, 1);
    EXPECT_FALSE(BossStandAtlas::loading());

    BossStandAtlas::release(b.get());
    EXPECT_TRUE(BossStandAtlas::atlas());
    BossStandAtlas::release(c.get());
    EXPECT_FALSE(BossStandAtlas::atlas());
    EXPECT_EQ(BossStandAtlas::holders(), 0);
}

TEST_F(StandAtlas, ALoadEndingAfterEverybodyLeftLeavesNoAtlas) {
    auto a = window();
    hold(a);
    BossStandAtlas::release(a.get());
    settle();
    EXPECT_EQ(a->ready, 0);
    EXPECT_FALSE(BossStandAtlas::atlas());

    // A holder gone without letting go counts as gone; its call is skipped.
    auto b = window();
    hold(b);
    b.reset();
    settle();
    EXPECT_FALSE(BossStandAtlas::atlas());
    EXPECT_EQ(BossStandAtlas::holders(), 0);

    // And the next holder loads again.
    const auto c = window();
    hold(c);
    settle();
    EXPECT_EQ(c->ready, 1);
    EXPECT_TRUE(BossStandAtlas::atlas());
}

}  // namespace
