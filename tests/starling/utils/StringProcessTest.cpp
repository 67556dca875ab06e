// Splitting, trimming, the markup filter and the character classifier.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "rt/Error.h"
#include "starling/utils/StringProcess.h"

namespace {

using starling::utils::StringProcess;

TEST(StringProcess, SplitAndTrim) {
    // Adjacent separators leave an empty piece between them, so the index of a piece still matches
    // its field.
    EXPECT_EQ(StringProcess::SplitString("a,,b", ","), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(StringProcess::RStringClear(" a \r\n\t"), " a");
    EXPECT_EQ(StringProcess::LStringClear("\t\n a "), "a ");
    EXPECT_EQ(StringProcess::LRStringClear("\t a b \n"), "a b");
    EXPECT_EQ(StringProcess::LRStringClear(" \r\n\t "), "");
    // Only the four ASCII blanks go; other white space stays.
    EXPECT_EQ(StringProcess::LRStringClear("\u3000a\u00a0"), "\u3000a\u00a0");
}

TEST(StringProcess, HtmlReplace) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"<b>Hi</b>", "bHib"},
        {"1 http 2 html 3", "1  2  3"},
        {"awwwxb", "ab"},
        {"a.cn b.cn", "a b.cn"},
        {"WWWa.COMb", "ab"},
        // "www" before a line break escapes the pattern; then the plain "www" goes.
        {"www\nx", "\nx"},
        {"a\\b/c", "abc"},
        {"中文.com", "中文"},
        {"x.c0m.C0M", "x"},
    };
    for (const auto& [text, want] : cases)
        EXPECT_EQ(StringProcess::htmlreplace(text), want) << text;
}

TEST(StringProcess, GetStringNumber) {
    struct Case {
        std::string text;
        std::string label;
        int count;
    };
    // Letters, digits and Chinese characters are counted, one per character whatever its bytes;
    // blanks and punctuation are not, so "  abc123  " gives 6. The label names the kinds that
    // occur. The full-width letter counts as Chinese, not as English.
    const std::vector<Case> cases = {
        {"  abc123  ", "英数混合", 6},
        {"xyz", "英文", 3},
        {"中文1", "中数混合", 3},
        {"!? ", "无", 0},
        {"", "无", 0},
        {"中a1", "中英数混合", 3},
        {"中a", "中英混合", 2},
        {"中文", "中文", 2},
        {"42", "数字", 2},
        {"ａ", "中文", 1},
        {"\xE2\x9C\x90", "中文", 1},  // U+2710 is 10000
    };
    for (const Case& c : cases) {
        const auto r = StringProcess::getStringNumber(c.text);
        // Fatal, because the next two checks read both elements.
        ASSERT_EQ(r->length(), 2u);
        EXPECT_EQ(r->get(0).toString(), c.label) << c.text;
        EXPECT_EQ(r->get(1), rt::Value(c.count)) << c.text;
    }
}

TEST(StringProcess, CaseChange) {
    EXPECT_EQ(StringProcess::changeStringLowerUpperCase("aBc"), "ABC");
    EXPECT_EQ(StringProcess::changeStringLowerUpperCase("aBc", "lower"), "abc");
    EXPECT_EQ(StringProcess::changeStringLowerUpperCase("aBc", "Upper"), "abc");
}


TEST(StringProcess, DrawsTextIntoATransparentBitmapOfItsSize) {
    auto bitmap = StringProcess::setTexttoBitmapData("Hello", 20, 0x00FF00, false, "", false);
    // The drawing uses this shared field, so its measurements belong to "Hello" only until the
    // next drawing or measuring call.
    auto& field = StringProcess::Text();
    ASSERT_TRUE(bitmap);
    // The ten extra columns keep the right edge free of text, which the last pixel check relies
    // on.
    EXPECT_EQ(bitmap->width(), int(std::ceil(field.textWidth())) + 10);
    EXPECT_EQ(bitmap->height(), int(field.textHeight()));
    EXPECT_TRUE(bitmap->transparent());
    int green = 0;
    for (int y = 0; y < bitmap->height(); ++y)
        for (int x = 0; x < bitmap->width(); ++x)
            if (bitmap->getPixel32(x, y) == 0xFF00FF00u) ++green;
    // Only opaque pixels of exactly the text colour count. Smoothed glyph edges have other values,
    // so the check asks for a small minimum and not for an exact number.
    EXPECT_GT(green, 10);
    EXPECT_EQ(bitmap->getPixel32(bitmap->width() - 1, 0), 0u);  // right of the text stays clear

    // The empty text has no height, and a bitmap needs at least one row.
    EXPECT_THROW(StringProcess::setTexttoBitmapData("", 20, 0, false, "", false),
                 rt::ArgumentError);
}

TEST(StringProcess, MeasuringKeepsTheFormatTheLastDrawingSet) {
    StringProcess::setTexttoBitmapData("x", 18, 0x123456, true, "", true);
    // Only text and size are passed here; bold, italic and colour are still those of the drawing
    // above.
    int32_t measured = StringProcess::setTextWidth("Wide words", 18);
    EXPECT_EQ(StringProcess::format().bold, true);
    EXPECT_EQ(StringProcess::format().italic, true);
    EXPECT_EQ(StringProcess::format().color, 0x123456u);

    // Two separate fields give the widths to compare with: one plain, one bold and italic, both at
    // size 18.
    starling::native::TextField plain;
    starling::native::TextFormat f;
    f.size = 18;
    plain.setDefaultTextFormat(f);
    plain.setText("Wide words");
    starling::native::TextField bold;
    f.bold = true;
    f.italic = true;
    bold.setDefaultTextFormat(f);
    bold.setText("Wide words");
    EXPECT_EQ(measured, int32_t(bold.textWidth()));
    // Without this difference the check above would pass even if the kept format had no effect on
    // measuring.
    EXPECT_NE(measured, int32_t(plain.textWidth()));
    // The size is set on each call.
    EXPECT_LT(StringProcess::setTextWidth("Wide words", 9), measured);
}

}  // namespace
