/*
 * Checks that the native text field measures text as the display TextField does, resizes itself
 * around its text, and draws into a bitmap. The format set as default drives both the measuring
 * and the drawn colour.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "starling/native/BitmapData.h"
#include "starling/native/TextField.h"
#include "starling/text/TextField.h"

using namespace starling;

TEST(NativeTextField, MeasuresLikeTheDisplayTextFieldAndAutoSizes) {
    native::TextField nf;
    native::TextFormat f;
    f.size = 18;
    f.bold = true;
    nf.setDefaultTextFormat(f);
    nf.setText("Loading 42%");
    text::TextFormat tf("", 18, 0, "left", "top");
    tf.setBold(true);
    auto field = std::make_shared<text::TextField>(400, 100, "Loading 42%", tf);
    EXPECT_GT(nf.textWidth(), 40);
    EXPECT_DOUBLE_EQ(nf.textWidth(), field->textWidth());
    EXPECT_DOUBLE_EQ(nf.textHeight(), field->textHeight());

    // Auto size "center" keeps the centre of the 100-pixel field.
    nf.x = 50;
    // The field starts at x 50 and is 100 wide, so its centre is 100. Shrinking the width must
    // move x right by half the difference.
    nf.setAutoSize("center");
    double w = nf.textWidth();
    EXPECT_DOUBLE_EQ(nf.fieldWidth(), std::ceil(w) + 4);
    EXPECT_NEAR(nf.x + nf.fieldWidth() / 2, 100, 0.01);
    // A format only sets what it holds: the size stays 18 after a colour change.
    native::TextFormat colour;
    colour.color = 0xFF0000;
    nf.setDefaultTextFormat(colour);
    EXPECT_EQ(nf.defaultTextFormat().size, 18);
    EXPECT_DOUBLE_EQ(nf.textWidth(), w);
}

TEST(NativeTextField, DrawsIntoBitmapData) {
    native::TextField nf;
    native::TextFormat f;
    f.size = 20;
    f.color = 0x00FF00;
    nf.setDefaultTextFormat(f);
    nf.setAutoSize("left");
    nf.setText("Hi");
    // The extra 4 leaves a 2-pixel gutter on each side of the text.
    native::BitmapData target(int(nf.textWidth()) + 4, int(nf.textHeight()) + 4, true, 0);
    nf.drawInto(target);
    // Counts fully opaque, pure green pixels; blended glyph edges do not match.
    int green = 0;
    for (int y = 0; y < target.height(); ++y)
        for (int x = 0; x < target.width(); ++x)
            if (target.getPixel32(x, y) == 0xFF00FF00u) ++green;
    EXPECT_GT(green, 10);
    EXPECT_EQ(target.getPixel32(0, 0), 0u);  // the gutter stays clear
}
