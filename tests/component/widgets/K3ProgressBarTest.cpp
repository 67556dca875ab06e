// The progress bar: the mask per style, value and maximum, the "current/maximum" text.
#include <gtest/gtest.h>

#include <memory>

#include "component/K3ProgressBar.h"
#include "component/widgets/WidgetFixture.h"

namespace {

using component::K3ProgressBar;
using starling::geom::Rectangle;
using uitest::Widgets;

// The bar is never put on a stage: mask, value and text can all be read from the object alone.
std::shared_ptr<K3ProgressBar> bar(int style, int w, int h) {
    auto p = std::make_shared<K3ProgressBar>();
    p->setSize(w, h);
    p->setStyle(style);
    return p;
}

// Only the starting edge moves for the right-hand and vertical styles. At 0.25 of 200 the
// right-hand mask starts at 200 - 50 = 150 and keeps its full width of 200, reaching past the bar.
// Positions outside 0 to 1 are clamped, so 1.7 gives the full mask and -0.2 an empty one.
TEST_F(Widgets, TheMaskFollowsThePositionPerStyle) {
    struct Case {
        int style, w, h;
        double position;
        Rectangle mask;
    } cases[] = {
        {K3ProgressBar::K3PROGRESSBAR_HORIZONTAL, 200, 20, 0.25, {0, 0, 50, 20}},
        {K3ProgressBar::K3PROGRESSBAR_HORIZONTALRIGHT, 200, 20, 0.25, {150, 0, 200, 20}},
        {K3ProgressBar::K3PROGRESSBAR_VERTICAL, 20, 100, 0.5, {0, 50, 20, 100}},
        {K3ProgressBar::K3PROGRESSBAR_HORIZONTAL, 200, 20, 1.7, {0, 0, 200, 20}},
        {K3ProgressBar::K3PROGRESSBAR_HORIZONTAL, 200, 20, -0.2, {0, 0, 0, 20}},
    };
    for (const auto& c : cases) {
        auto p = bar(c.style, c.w, c.h);
        p->setPosition(c.position);
        EXPECT_EQ(p->image()->maskBounds(), c.mask) << c.style << " at " << c.position;
        EXPECT_GE(p->position(), 0);
        EXPECT_LE(p->position(), 1);
    }
    // A resize shows the whole bar until the next position.
    auto p = bar(K3ProgressBar::K3PROGRESSBAR_HORIZONTAL, 200, 20);
    p->setPosition(0.5);
    // Half of the new width would be 50; the mask covers all 100.
    p->setWidth(100);
    EXPECT_EQ(p->image()->maskBounds(), Rectangle(0, 0, 100, 20));
    EXPECT_EQ(p->image()->width(), 100);
}

TEST_F(Widgets, ValueAndMaximum) {
    auto p = bar(0, 200, 20);
    // A maximum of 0 allows no division; the bar reads as full.
    p->setMaxValue(0);
    p->setValue(5);
    EXPECT_EQ(p->position(), 1);
    p->setMaxValue(100);
    p->setPosition(0.375);
    EXPECT_EQ(p->value(), 38);  // halves upward
    // The width follows the rounded value: 200 * 38 / 100 = 76, where the unrounded 0.375 would
    // give 75.
    EXPECT_EQ(p->getPositionWidth(), 76);
    p->setValue(25);
    EXPECT_EQ(p->position(), 0.25);
}

TEST_F(Widgets, TheTextReadsCurrentOverMaximum) {
    auto p = bar(0, 200, 20);
    EXPECT_EQ(p->text(), "");
    p->setShowtext(false);  // nothing to remove
    p->setFontsize(16);
    p->setMaxValue(100);
    p->setPosition(0.37);
    p->setShowtext(true);
    auto field = p->textField();
    ASSERT_TRUE(field);
    EXPECT_EQ(p->text(), "37/100");
    // The field is 16 * 1.2 = 19.2 high and centred in the 20 high bar, so y is 0.4.
    EXPECT_DOUBLE_EQ(field->height(), 16 * 1.2);
    EXPECT_DOUBLE_EQ(field->y(), (20 - 16 * 1.2) * 0.5);
    p->setShowtext(true);
    EXPECT_EQ(p->textField(), field);
    p->setText("ignored");
    p->setMaxValue(250);
    // A new maximum keeps the position and recomputes the value: 0.37 * 250 = 92.5, shown as 93.
    // The text set by hand leaves no trace.
    EXPECT_EQ(p->text(), "93/250");
    p->setShowtext(false);
    EXPECT_EQ(p->textField(), nullptr);
    EXPECT_EQ(p->text(), "");
}

}  // namespace
