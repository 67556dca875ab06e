/*
 * Follows a bitmap font from its XML description to pixels on the stage. A small page is drawn in
 * memory, passed through a PNG file into a texture and paired with the XML. One test reads the
 * parsed metrics directly; another registers the font and checks a label against a reference
 * picture, computed bounds and single pixels. The last relies on a font the library supplies
 * itself.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "starling/display/Image.h"
#include "starling/native/BitmapData.h"
#include "starling/text/BitmapFont.h"
#include "starling/text/TextField.h"
#include "starling/textures/Texture.h"
#include "support/TempDir.h"
#include "support/starling/HeadlessStage.h"

using namespace starling;
using testsupport::HeadlessStage;

namespace {

// A tiny BMFont: one 16 x 8 PNG page with "A" (a filled block) and "B" (a frame), and a space.
const char* kFontXml = R"(<?xml version="1.0"?>
<font>
  <info face="tiny" size="8"/>
  <common lineHeight="10" base="8" scaleW="16" scaleH="8" pages="1"/>
  <pages><page id="0" file="tiny_0.png"/></pages>
  <chars count="3">
    <char id="65" x="0" y="0" width="6" height="8" xoffset="0" yoffset="1" xadvance="7"/>
    <char id="66" x="8" y="0" width="6" height="8" xoffset="1" yoffset="1" xadvance="8"/>
    <char id="32" x="0" y="0" width="0" height="0" xoffset="0" yoffset="0" xadvance="4"/>
  </chars>
  <kernings count="1"><kerning first="65" second="66" amount="-1"/></kernings>
</font>)";

// Draws the page that the XML above describes, so the two must change together: "A" fills columns
// 0 to 5 and the frame of "B" takes columns 8 to 13, both 8 rows high.
std::shared_ptr<textures::Texture> writeAndLoadPage(const testsupport::TempDir& dir) {
    native::BitmapData page(16, 8, true, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 6; ++x) {
            page.setPixel32(x, y, 0xFFFFFFFF);
            if (x == 0 || x == 5 || y == 0 || y == 7) page.setPixel32(8 + x, y, 0xFFFFFFFF);
        }
    std::string path = dir.file("tiny_0.png");
    EXPECT_TRUE(HeadlessStage::savePng(page, path));
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return textures::Texture::fromData(bytes);
}

}  // namespace

TEST(BitmapFont, ReadsGlyphsMetricsAndKerning) {
    testsupport::TempDir dir;
    auto font = std::make_shared<text::BitmapFont>(writeAndLoadPage(dir), kFontXml);
    EXPECT_EQ(font->name(), "tiny");
    EXPECT_EQ(font->size(), 8);
    EXPECT_EQ(font->lineHeight(), 10);
    const text::BitmapChar* b = font->getChar('B');
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->xAdvance, 8);
    // The pair is looked up on the second character by the one before it: "B" after "A" moves 1
    // unit left.
    EXPECT_EQ(b->kerning('A'), -1);
    // The glyph's own 6-pixel rectangle, not the 16-pixel page it is cut from.
    EXPECT_DOUBLE_EQ(b->texture->width(), 6);
    EXPECT_EQ(font->getChar('Z'), nullptr);
    EXPECT_EQ(text::BitmapFont::NATIVE_SIZE, -1);
}

TEST(BitmapFont, LabelDrawsGlyphImagesScaledAndTinted) {
    testsupport::TempDir dir;
    HeadlessStage h(64, 32);
    h.stage().setColor(0x000000);
    auto font = std::make_shared<text::BitmapFont>(writeAndLoadPage(dir), kFontXml);
    // Without smoothing the enlarged glyphs keep hard edges, so the checks below can compare exact
    // colours.
    font->smoothing = "none";
    text::TextField::registerBitmapFont(font);
    ASSERT_EQ(text::TextField::getBitmapFont("tiny"), font);
    auto tf = std::make_shared<text::TextField>(
        64, 32, "AB Z", text::TextFormat("tiny", 16, 0xFF8000, "center", "center"));
    // The label asks for size 16 from a font of size 8, so every font unit covers 2 pixels.
    h.root()->addChild(tf);
    EXPECT_TRUE(h.matchesReference("text_bitmap_font_label"));
    // "A", kerning -1, "B", a space, and no image for the missing "Z": 7 - 1 + 8 + 4 units.
    geom::Rectangle b = tf->textBounds();
    EXPECT_DOUBLE_EQ(b.width, 18 * 2);
    // One line of 10 units at twice the size.
    EXPECT_DOUBLE_EQ(b.height, 20);
    auto shot = h.screenshot();
    // The text is centred in 64 pixels: 32 - 36 / 2 = 14. "A" then covers columns 14 to 25, and
    // row 16 crosses the middle of both letters.
    int left = int(32 - b.width / 2);
    // The filled "A" at twice its size, in the tint.
    EXPECT_EQ(shot->getPixel32(left + 4, 16) & 0xFFFFFF, 0xFF8000u);
    // The hollow middle of "B".
    int bx = left + (7 - 1 + 1) * 2;
    // "B" starts at 14 + 14 = 28 and is 12 pixels wide with a 2-pixel border, so column 34 falls
    // in the hollow and column 28 on the left edge.
    EXPECT_EQ(shot->getPixel32(bx + 6, 16) & 0xFFFFFF, 0u);
    EXPECT_EQ(shot->getPixel32(bx, 16) & 0xFFFFFF, 0xFF8000u);
}

// Nothing here registers "mini"; naming it in a text format and measuring the text has to be
// enough. The size of -1 is NATIVE_SIZE, the font's own size.
TEST(BitmapFont, TheBuiltInMiniFontIsRegisteredOnFirstUse) {
    auto tf = std::make_shared<text::TextField>(100, 20, "Hi 42",
                                                text::TextFormat("mini", -1, 0xFFFFFF));
    geom::Rectangle b = tf->textBounds();
    auto mini = text::TextField::getBitmapFont("mini");
    ASSERT_NE(mini, nullptr);
    EXPECT_EQ(mini->name(), "mini");
    EXPECT_NE(mini->getChar('H'), nullptr);
    // A Chinese character, which the small font does not have.
    EXPECT_EQ(mini->getChar(0x4E2D), nullptr);
    EXPECT_GT(b.width, 10);
    EXPECT_EQ(tf->numChildren(), 1);  // the glyph layer
}
