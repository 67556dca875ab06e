// The scroll sheet: drag rules per style and cross mode, slide back, fling cap, child limit and
// two-finger gestures, all through touches on the headless stage.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "component/K3TouchSheet.h"
#include "component/UiFixture.h"
#include "rt/Clock.h"
#include "starling/display/Quad.h"
#include "support/starling/Finger.h"

namespace {

using component::K3TouchSheet;
using starling::display::Quad;
using uitest::Ui;

class Sheet : public Ui {
protected:
    // A 100 x 100 sheet at the stage's origin holding one quad of the given size.
    std::shared_ptr<K3TouchSheet> sheet(int style, double cw, double ch, bool cross = true) {
        auto s = std::make_shared<K3TouchSheet>();
        s->setStyle(style);
        s->setCross(cross);
        s->setSize(100, 100);
        s->addChild(std::make_shared<Quad>(cw, ch));
        root()->addChild(s);
        return s;
    }
    // Frames until the release animation ends; the content's y after each frame.
    std::vector<double> settle(K3TouchSheet& s, int limit = 200) {
        std::vector<double> ys;
        for (int i = 0; i < limit && s.isScrolling(); ++i) {
            stage.frame(16);
            ys.push_back(s.getContents()->y());
        }
        return ys;
    }
    testsupport::Finger finger{stage};
};

TEST_F(Sheet, DragRulesFollowStyleCrossAndRange) {
    constexpr int H = K3TouchSheet::TOUCH_STYLE_HORIZONTAL, V = K3TouchSheet::TOUCH_STYLE_VERTICAL,
                  F = K3TouchSheet::TOUCH_STYLE_FREE;
    struct Case {
        int style;
        bool cross;
        double extent;  // the content's size along the axis (the other side is 50)
        double start;   // the content's position along the axis
        double d;       // the finger's move along the axis
        double expect;
    };
    const Case cases[] = {
        // vertical, short content (50 in 100)
        {V, true, 50, 0, 20, 20},
        {V, false, 50, 0, 20, 20},
        {V, true, 60, 60, 20, 70},     // out: half speed
        {V, false, 60, 60, 20, 60},    // out below, no cross: skipped
        {V, false, 50, -10, -10, -15}, // out above: half speed
        {V, false, 50, -40, -10, -40}, // out above, less than a fifth showing: skipped
        // vertical, tall content (300 in 100)
        {V, true, 300, 0, 20, 20},
        {V, false, 300, 0, 20, 0},     // stays at the top
        {V, false, 300, -50, 20, -40}, // inside: half speed
        {V, true, 300, 20, 10, 25},    // out: half speed
        {V, false, 300, 20, -10, 20},  // out, no cross: every move skipped
        // horizontal, narrow content
        {H, false, 50, 0, 20, 20},
        {H, true, 50, -10, 10, -5},
        // horizontal, wide content
        {H, false, 300, 0, 20, 0},     // at the left edge moving right: skipped
        {H, true, 300, 0, 20, 20},
        {H, false, 300, -50, 20, -30}, // inside: full speed
        {H, false, 300, 20, 10, 20},   // out, moving further out: skipped
        {H, false, 300, 20, -10, 15},  // out, moving back: half speed
        {H, true, 300, 20, 10, 25},
        // free: both axes, no bounds
        {F, false, 300, 40, 30, 70},
    };
    int id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " cross " << c.cross << " extent " << c.extent
                                        << " start " << c.start << " d " << c.d);
        const bool horizontal = c.style == H;
        auto s = sheet(c.style, horizontal ? c.extent : 50, horizontal ? 50 : c.extent, c.cross);
        auto content = s->getContents();
        if (horizontal || c.style == F) content->setX(c.start);
        if (!horizontal) content->setY(c.start);
        testsupport::Finger f(stage, id++);
        f.drag(50, 50, horizontal || c.style == F ? 50 + c.d : 50, horizontal ? 50 : 50 + c.d);
        EXPECT_DOUBLE_EQ(horizontal ? content->x() : content->y(), c.expect);
        if (c.style == F) {
            EXPECT_DOUBLE_EQ(content->x(), c.expect);
        }
        if (c.style == V) {
            EXPECT_EQ(content->x(), 0);
        }
        f.release();
        s->removeFromParent(true);
    }
}

TEST_F(Sheet, ContentOutOfRangeSlidesBackInFixedFrames) {
    // Tall content 30 below the top: 2 a frame, 15 frames.
    auto tall = sheet(K3TouchSheet::TOUCH_STYLE_VERTICAL, 100, 300);
    finger.drag(50, 20, 50, 50);
    ASSERT_EQ(tall->getContents()->y(), 30);
    finger.release();
    std::vector<double> ys = settle(*tall);
    std::erase_if(ys, [](double y) { return y == 30; });
    std::vector<double> expect;
    for (int y = 28; y >= 0; y -= 2) expect.push_back(y);
    EXPECT_EQ(ys, expect);
    tall->removeFromParent(true);

    // Short content returns to the top in 5 frames, from below and from above.
    for (double d : {20.0, -20.0}) {
        auto shortOne = sheet(K3TouchSheet::TOUCH_STYLE_VERTICAL, 100, 50);
        testsupport::Finger f(stage, d > 0 ? 2 : 3);
        f.drag(50, 50, 50, 50 + d);
        const double start = shortOne->getContents()->y();
        ASSERT_NE(start, 0);
        f.release();
        ys = settle(*shortOne);
        std::erase_if(ys, [start](double y) { return y == start; });
        ASSERT_EQ(ys.size(), 5u) << "from " << start;
        EXPECT_EQ(ys.back(), 0);
        EXPECT_NEAR(std::abs(ys[0] - start), std::abs(start) / 5, 1e-9);
        shortOne->removeFromParent(true);
    }
}

TEST_F(Sheet, FlingIsCappedAtFourPixelsPerMillisecond) {
    auto s = sheet(K3TouchSheet::TOUCH_STYLE_VERTICAL, 100, 20000);
    testsupport::Finger fast(stage, 1, 20);
    fast.fling(50, 90, 0, -1, 10);  // upwards at 10 px/ms
    const double released = s->getContents()->y();
    fast.release();
    const int32_t t0 = rt::getTimer();
    settle(*s);
    // 4 px/ms against 0.005 px/ms²: 800 ms and 1600 px.
    EXPECT_GE(rt::getTimer() - t0, 800);
    EXPECT_LE(rt::getTimer() - t0, 800 + 2 * 16);
    EXPECT_NEAR(s->getContents()->y(), released - 1600, 1.0);
}

TEST_F(Sheet, ChildLimitDisposesTheOldestAndEmptyAreasScroll) {
    auto s = sheet(K3TouchSheet::TOUCH_STYLE_VERTICAL, 100, 20);
    s->setMaxChildNumber(3);
    auto first = std::dynamic_pointer_cast<Quad>(s->getContentChild(0));
    for (int i = 0; i < 3; ++i) s->addChild(std::make_shared<Quad>(10, 10));
    EXPECT_EQ(s->getContentNumChild(), 3);
    EXPECT_TRUE(first->isDisposed());
    EXPECT_EQ(s->getContentChild(3), nullptr);
    EXPECT_EQ(s->numChildren(), 1);  // the content sprite only

    // A press on an empty part hits the content sprite; outside the clip nothing.
    EXPECT_EQ(s->hitTest({50, 90}), s->getContents());
    EXPECT_EQ(s->hitTest({50, 150}), nullptr);
}

TEST_F(Sheet, TwoFingersPinchAndRotateTheContent) {
    auto s = sheet(K3TouchSheet::TOUCH_STYLE_FREE, 100, 100);
    s->setMutitouch(true);
    testsupport::TwoFingers fingers(stage);
    fingers.press({40, 50}, {60, 50});
    fingers.pinchAndTurn(2, 0);
    auto c = s->getContents();
    EXPECT_DOUBLE_EQ(c->scaleX(), 2);
    EXPECT_DOUBLE_EQ(c->scaleY(), 2);
    EXPECT_DOUBLE_EQ(c->x(), 50);
    EXPECT_DOUBLE_EQ(c->y(), 50);
    EXPECT_DOUBLE_EQ(c->pivotX(), 50);
    // A quarter turn.
    fingers.pinchAndTurn(1, std::numbers::pi / 2);
    EXPECT_NEAR(std::remainder(c->rotation() - std::numbers::pi / 2, 2 * std::numbers::pi), 0, 1e-9);
    EXPECT_DOUBLE_EQ(c->scaleX(), 2);
}

}  // namespace
