/*
 * Exercises the display TextField from layout to screen. Setters change text, format or box, and a
 * later query such as textBounds or a rendered frame brings the composition up to date; the
 * compositions counter shows when that work was really done. Rendering tests put the field on a
 * headless stage and compare screenshots with reference images or count pixels near a colour. Many
 * expected sizes include 4 pixels, which are the 2-pixel gutters on both sides of the text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "rt/Error.h"
#include "rt/Function.h"
#include "rt/Settings.h"
#include "starling/display/Image.h"
#include "starling/events/Event.h"
#include "starling/filters/GlowFilter.h"
#include "starling/rendering/WorkCounters.h"
#include "starling/text/FontMap.h"
#include "starling/text/TextField.h"
#include "starling/text/TrueTypeCompositor.h"
#include "starling/textures/ConcreteTexture.h"
#include "starling/textures/Texture.h"
#include "support/starling/HeadlessStage.h"

using namespace starling;
using testsupport::HeadlessStage;
using text::TextField;
using text::TextFormat;

namespace {

// How many pixels of the screenshot inside a rectangle are near a colour.
int countNear(const native::BitmapData& img, int x0, int y0, int x1, int y1, uint32_t rgb,
              int tol = 40) {
    // The right and bottom edges are exclusive. Each channel must be within the tolerance on its
    // own, and alpha is ignored.
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            uint32_t p = img.getPixel32(x, y);
            int dr = int((p >> 16) & 0xFF) - int((rgb >> 16) & 0xFF);
            int dg = int((p >> 8) & 0xFF) - int((rgb >> 8) & 0xFF);
            int db = int(p & 0xFF) - int(rgb & 0xFF);
            if (std::abs(dr) <= tol && std::abs(dg) <= tol && std::abs(db) <= tol) ++n;
        }
    return n;
}

// Records the data of each link event in order, so a test can check both how many arrived and what
// they carried.
struct Links : rt::Object {
    std::vector<std::string> seen;
    void onLink(rt::Event& e) { seen.push_back(e.data.toString()); }
};

}  // namespace

TEST(TextField, CountDownLineOfNestedFontTags) {
    HeadlessStage h(240, 90);
    h.stage().setColor(0x000000);
    TextFormat f("msyh", 16, 0xEADF9D, "center", "top");
    f.setLeading(8);
    auto tf = std::make_shared<TextField>(240, 90, "", f);
    tf->setWordWrap(true);
    tf->setHtmlText("<font color='#74e60e' size='22'>1h2m5s <font size='18'>to close</font>"
                    "</font><br>Leave the game now?");
    h.root()->addChild(tf);
    EXPECT_TRUE(h.matchesReference("text_countdown_nested_fonts"));
    auto shot = h.screenshot();
    geom::Rectangle b = tf->textBounds();
    // The middle of the text bounds serves as the border between the two lines, so each colour can
    // be looked for in its own half.
    int mid = int(b.y + b.height / 2);
    EXPECT_GT(countNear(*shot, 0, 0, 240, mid, 0x74E60E), 20);    // the green count-down line
    // The tolerance is tighter here because blended edges of the yellowish message should not
    // count as green.
    EXPECT_EQ(countNear(*shot, 0, mid, 240, 90, 0x74E60E, 20), 0);
    EXPECT_GT(countNear(*shot, 0, mid, 240, 90, 0xEADF9D), 20);   // the message below
}

// The same line with a glow: the glow's colour shows around the glyphs, not far from them.
TEST(TextField, CountDownLineWithAGlow) {
    HeadlessStage h(240, 90);
    h.stage().setColor(0x000000);
    TextFormat f("msyh", 16, 0xEADF9D, "center", "top");
    f.setLeading(8);
    auto tf = std::make_shared<TextField>(240, 90, "", f);
    tf->setWordWrap(true);
    tf->setHtmlText("<font color='#74e60e' size='22'>1h2m5s <font size='18'>to close</font>"
                    "</font><br>Leave the game now?");
    filters::GlowParams glow;
    glow.color = 0xFF0000;
    glow.blurX = glow.blurY = 3;
    glow.strength = 2;
    std::vector<std::shared_ptr<rt::Object>> list{std::make_shared<filters::GlowFilter>(glow)};
    tf->setNativeFilters(&list);
    h.root()->addChild(tf);
    EXPECT_TRUE(h.matchesReference("text_countdown_glow"));
    auto shot = h.screenshot();
    // Red 0x80 with tolerance 0x7F accepts red from 0x01 to 0xFF and green and blue up to 0x7F.
    // Black is off by 0x80 in red and so is not counted, and both text colours have too much green
    // to match.
    EXPECT_GT(countNear(*shot, 0, 0, 240, 90, 0x800000, 0x7F), 100);  // red around the glyphs
    EXPECT_GT(countNear(*shot, 0, 0, 240, 45, 0x74E60E), 20);         // the line itself
    EXPECT_EQ(countNear(*shot, 0, 80, 240, 90, 0x800000, 0x7F), 0);   // nothing far below
}

TEST(TextField, ChineseLabelCentredInItsBox) {
    HeadlessStage h(150, 40);
    h.stage().setColor(0x303030);
    // No alignment is passed, so the centred bounds checked below come from the format's defaults.
    auto tf = std::make_shared<TextField>(150, 40, "测试名字", TextFormat("msyh", 16, 0xFFFFFF));
    h.root()->addChild(tf);
    EXPECT_TRUE(h.matchesReference("text_chinese_centred"));
    geom::Rectangle b = tf->textBounds();
    EXPECT_GT(b.width, 50);
    EXPECT_NEAR(b.x + b.width / 2, 75, 1);
    EXPECT_NEAR(b.y + b.height / 2, 20, 1);
    // The box is the size, not the text.
    EXPECT_DOUBLE_EQ(tf->width(), 150);
    EXPECT_DOUBLE_EQ(tf->height(), 40);
}

// Characters a face lacks are drawn with the CJK face: Chinese and symbols in a Latin face look
// as they do in the CJK face, while Latin letters keep their own face.
TEST(TextField, ALatinFaceDrawsWhatItLacksWithTheCjkFace) {
    // Returns the count of near-white pixels and the text width. Each call has a stage of its own,
    // so nothing drawn for one font can add to the count of another.
    auto drawn = [](const std::string& font, const std::string& text) {
        HeadlessStage h(200, 40);
        h.stage().setColor(0x000000);
        auto tf = std::make_shared<TextField>(200, 40, text, TextFormat(font, 16, 0xFFFFFF, "left", "top"));
        h.root()->addChild(tf);
        return std::make_pair(countNear(*h.screenshot(), 0, 0, 200, 40, 0xFFFFFF, 80), tf->textWidth());
    };
    for (const char* text : {"测试名字", "★①", "Lv★3"}) {
        SCOPED_TRACE(text);
        const auto [cjkPixels, cjkWidth] = drawn("msyh", text);
        const auto [pixels, width] = drawn("Times New Roman", text);
        // Guards the comparison below: two blank renderings would also have equal counts.
        ASSERT_GT(cjkPixels, 20);
        // The first two texts consist wholly of characters the serif face lacks, so both calls
        // must agree exactly. "Lv★3" mixes faces, so its width has to differ.
        if (std::string(text) != "Lv★3") {
            EXPECT_EQ(pixels, cjkPixels);
            EXPECT_EQ(width, cjkWidth);
        } else {
            EXPECT_GT(pixels, cjkPixels / 2);
            EXPECT_NE(width, cjkWidth);  // the letters in the serif face
        }
    }
    // Confirms that the two fonts differ for Latin text; without that, the equal results above
    // would prove nothing about fallback.
    EXPECT_NE(drawn("Times New Roman", "Level").second, drawn("msyh", "Level").second);
}

TEST(TextField, AlignmentsPlaceTheTextAndBadNamesThrow) {
    auto tf = std::make_shared<TextField>(200, 50, "Hello", TextFormat("", 14, 0));
    // Taken before the alignment changes, to show later that aligning moves the text without
    // altering its measured width.
    double w = tf->textWidth();
    tf->setHAlign("left");
    tf->setVAlign("top");
    // Left and top alignment start right after the 2-pixel gutter.
    EXPECT_NEAR(tf->textBounds().x, 2, 0.01);
    EXPECT_NEAR(tf->textBounds().y, 2, 0.01);
    tf->setHAlign("right");
    tf->setVAlign("bottom");
    // The far edges get a tolerance of a whole pixel, unlike the left and top ones.
    EXPECT_NEAR(tf->textBounds().right(), 200 - 2, 1);
    EXPECT_NEAR(tf->textBounds().bottom(), 50 - 2, 1);
    EXPECT_DOUBLE_EQ(tf->textWidth(), w);
    // Horizontal and vertical names are separate sets: "left" is valid for one and throws for the
    // other. The constructor checks its names too.
    EXPECT_THROW(tf->setHAlign("middle"), rt::ArgumentError);
    EXPECT_THROW(tf->setVAlign("left"), rt::ArgumentError);
    EXPECT_THROW(TextFormat("", 12, 0, "centre"), rt::ArgumentError);
}

TEST(TextField, ComposesOnlyOnARealChange) {
    auto tf = std::make_shared<TextField>(100, 30, "abc", TextFormat("", 12, 0xFF0000));
    // The first query forces a composition, so n is a settled baseline for the counts below.
    tf->textBounds();
    int n = tf->compositions();
    // Each setter here repeats the value already in force, including the default "center", so none
    // of them may mark the text as changed.
    tf->setText("abc");
    tf->setColor(0xFF0000);
    tf->setFontSize(12);
    tf->setHAlign("center");
    tf->setWordWrap(tf->wordWrap());
    tf->textBounds();
    EXPECT_EQ(tf->compositions(), n);
    tf->setColor(0x00FF00);
    tf->textBounds();
    EXPECT_EQ(tf->compositions(), n + 1);
    tf->setText("abcd");
    tf->setText("abc");  // two changes before the next use: one composition
    tf->textBounds();
    EXPECT_EQ(tf->compositions(), n + 2);
}

TEST(TextField, ANewTextOfTheSameSizeIsDrawnIntoTheSameTexture) {
    HeadlessStage h(120, 40);
    h.stage().setColor(0x000000);
    const TextFormat f("", 16, 0xFFFFFF, "left", "top");
    auto tf = std::make_shared<TextField>(100, 30, "12", f);
    h.root()->addChild(tf);
    h.screenshot();  // drawn once: its device copy exists
    // The composed text is shown by an Image that is the field's first child; its texture is what
    // must survive the text change.
    const auto texture = tf->getChildAt(0) ? std::dynamic_pointer_cast<display::Image>(tf->getChildAt(0))->texture() : nullptr;
    ASSERT_TRUE(texture);
    // Read after the first drawing, so textures made for the stage and the first text are not
    // counted.
    const uint64_t made = rendering::texturesMade();
    tf->setText("13");
    const auto changed = h.screenshot();
    EXPECT_EQ(std::dynamic_pointer_cast<display::Image>(tf->getChildAt(0))->texture(), texture);
    // Comparing the pointer is not enough: the counter also catches a texture made and then
    // dropped along the way.
    EXPECT_EQ(rendering::texturesMade(), made) << "no new texture";
    // The screen shows the new text as a fresh field draws it.
    tf->removeFromParent();
    auto fresh = std::make_shared<TextField>(100, 30, "13", f);
    h.root()->addChild(fresh);
    EXPECT_TRUE(HeadlessStage::sameImage(*changed, *h.screenshot(), 0));
    // Another pixel size takes a texture of its own.
    tf->setFontSize(24);
    tf->setWidth(110);
    tf->textBounds();
    EXPECT_NE(std::dynamic_pointer_cast<display::Image>(tf->getChildAt(0))->texture(), texture);
    // The replaced texture must be released by the field. The test's own shared pointer keeps the
    // object alive so it can still be asked.
    EXPECT_TRUE(texture->isDisposed());
}

TEST(TextField, WordWrapBreaksAtSpacesAndBetweenCjkCharacters) {
    TextFormat f("", 16, 0, "left", "top");
    auto one = std::make_shared<TextField>(1000, 200, "word", f);
    // The height of a single line is the unit for the line counts below.
    double lineH = one->textHeight();
    ASSERT_GT(lineH, 10);

    auto latin = std::make_shared<TextField>(1000, 200, "alpha beta gamma", f);
    double wAlpha = std::make_shared<TextField>(1000, 200, "alpha beta", f)->textWidth();
    // 4 covers the gutters and 2 is slack, too little for another word.
    latin->setWidth(wAlpha + 4 + 2);  // "alpha beta" fits, "gamma" goes below
    EXPECT_NEAR(latin->textHeight(), 2 * lineH, 1);
    // The width matches "alpha beta" alone, so the space at the break is not counted.
    EXPECT_NEAR(latin->textWidth(), wAlpha, 0.5);

    // The 60-pixel box leaves 56 for text. Ten characters of roughly 16 pixels cannot fit in two
    // such lines, and with no spaces the breaks must fall between characters.
    auto cjk = std::make_shared<TextField>(60, 200, "一二三四五六七八九十", f);
    EXPECT_GT(cjk->textHeight(), 2 * lineH);
    EXPECT_LE(cjk->textWidth(), 56);

    // A word alone wider than the box is split; without wrap nothing breaks.
    auto longWord = std::make_shared<TextField>(40, 200, "abcdefghijklmnop", f);
    EXPECT_GT(longWord->textHeight(), lineH * 1.5);
    // With wrapping off the same word returns to one line and runs past the box, so its measured
    // width exceeds 40.
    longWord->setWordWrap(false);
    EXPECT_NEAR(longWord->textHeight(), lineH, 0.5);
    EXPECT_GT(longWord->textWidth(), 40);
}

TEST(TextField, TabStopsAndLeading) {
    TextFormat f("", 16, 0, "left", "top");
    auto width = [&](const char* s) {
        auto tf = std::make_shared<TextField>(1000, 200, s, f);
        // Wrapping is off so that the width is that of one unbroken line.
        tf->setWordWrap(false);
        return tf->textWidth();
    };
    // "a" is narrower than four spaces, so the tab moves "b" to the first stop, one stop width
    // from the start.
    EXPECT_NEAR(width("a\tb"), width("    ") + width("b"), 1);   // the first stop
    double stop = width("    ");
    // Finds the first stop beyond the word. With stops every 20 and a word 65 wide, floor(65 / 20)
    // + 1 is 4, so the next text starts at 80.
    double next = (std::floor(width("abcdefgh") / stop) + 1) * stop;
    EXPECT_NEAR(width("abcdefgh\tb"), next + width("b"), 1) << "the next stop after a word";
    auto lines = std::make_shared<TextField>(1000, 200, "one\ntwo", f);
    double plain = lines->textHeight();
    for (double leading : {8.0, -6.0}) {
        // Changed through the format itself, not through a setter of the field, and the next
        // measurement must still notice it. Two lines have one gap, so the leading counts once,
        // and a negative value pulls the lines together.
        lines->format().setLeading(leading);
        EXPECT_NEAR(lines->textHeight(), plain + leading, 0.01) << leading;
    }
}

TEST(TextField, AutoScaleShrinksTheTextToFit) {
    auto tf = std::make_shared<TextField>(80, 30, "a rather long caption", TextFormat("", 20, 0));
    tf->setWordWrap(false);
    double full = tf->textWidth();
    // The text must overflow at its full size, or the shrinking below would not be tested.
    ASSERT_GT(full, 80);
    tf->setAutoScale(true);
    // The box less its gutters: 80 - 4 wide and 30 - 4 high.
    EXPECT_LE(tf->textWidth(), 76);
    EXPECT_LE(tf->textHeight(), 26);
}

TEST(TextField, AutoSizeFollowsTheText) {
    struct Case {
        const char* mode;
        bool widthFollows, heightFollows;
    };
    for (const Case& c : {Case{"none", false, false}, Case{"horizontal", true, false},
                          Case{"vertical", false, true}, Case{"bothDirections", true, true}}) {
        auto tf = std::make_shared<TextField>(300, 100, "Name", TextFormat("", 14, 0));
        tf->setAutoSize(c.mode);
        double tw = tf->textWidth(), th = tf->textHeight();
        // A side that follows the text is its size rounded up plus 4 for the gutters, so a text
        // 40.3 wide gives 45. The other side keeps the size it was built with.
        EXPECT_DOUBLE_EQ(tf->width(), c.widthFollows ? std::ceil(tw) + 4 : 300) << c.mode;
        EXPECT_DOUBLE_EQ(tf->height(), c.heightFollows ? std::ceil(th) + 4 : 100) << c.mode;
    }
}

TEST(TextField, ANewBoxAroundTheSamePixelsOnlyMovesThem) {
    // A box change composes again only where it could change the pixels; either way the field
    // ends as one composed afresh in the new box.
    struct Case {
        const char* autoSize;
        const char* vAlign;
        bool autoScale;
        double width, height;  // the new box (0: that side is not set)
        int compositions;
    };
    // The cases with 0 compositions change a side that follows the text, or a height that merely
    // shifts it. The cases with 1 change the width the text wraps to, or the height it is scaled
    // to.
    const Case cases[] = {
        {"bothDirections", "top", false, 10, 10, 0},
        {"horizontal", "center", false, 10, 0, 0},
        {"horizontal", "bottom", false, 0, 90, 0},
        {"vertical", "top", false, 0, 10, 0},
        {"none", "bottom", false, 0, 90, 0},
        {"none", "center", false, 60, 0, 1},   // the text wraps anew
        {"vertical", "top", false, 60, 0, 1},
        {"none", "top", true, 0, 12, 1},        // the text scales to the box
    };
    const std::string html = "two <a href='event:w'>words</a> here";
    // Builds the moved field and the fresh one with identical settings, so the box is the one
    // difference between them.
    auto made = [&](const Case& c, double w, double h) {
        auto tf = std::make_shared<TextField>(w, h, "", TextFormat("", 16, 0xFFFFFF, "left", c.vAlign));
        tf->setAutoSize(c.autoSize);
        tf->setAutoScale(c.autoScale);
        tf->setHtmlText(html);
        return tf;
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.autoSize) + " " + c.vAlign;
        auto tf = made(c, 200, 40);
        // Composes in the old 200 x 40 box first; without this, the later query would count the
        // first composition as well.
        tf->textBounds();
        const int n = tf->compositions();
        if (c.width) tf->setWidth(c.width);
        if (c.height) tf->setHeight(c.height);
        const geom::Rectangle b = tf->textBounds();
        EXPECT_EQ(tf->compositions(), n + c.compositions) << name;
        auto fresh = made(c, c.width ? c.width : 200, c.height ? c.height : 40);
        const geom::Rectangle f = fresh->textBounds();
        // The bounds have to match a field that never had another box, which proves that skipping
        // the composition left nothing stale.
        EXPECT_EQ(b, f) << name;
        EXPECT_DOUBLE_EQ(tf->width(), fresh->width()) << name;
        EXPECT_DOUBLE_EQ(tf->height(), fresh->height()) << name;
        // The link areas must move along with the pixels. The point comes from the fresh field, so
        // an area left at its old place gives a different answer.
        const geom::Point inLink{f.x + f.width / 2, f.y + f.height / 2};
        EXPECT_EQ(tf->linkAt(inLink), fresh->linkAt(inLink)) << name;
    }
}

TEST(TextField, NativeFiltersAreCopiedAndReachTheFilterHook) {
    int calls = 0;
    // The hook is shared by all fields and captures a local by reference, so it is cleared at the
    // end of the test.
    text::TrueTypeCompositor::setFilterHook(
        [&](text::ComposedText& t, const std::vector<std::shared_ptr<rt::Object>>& filters) {
            ++calls;
            EXPECT_EQ(filters.size(), 1u);
            // Four bytes per pixel with no row padding: a 100 x 30 bitmap would hold 12000 bytes.
            EXPECT_EQ(t.rgba.size(), size_t(t.bitmapWidth) * t.bitmapHeight * 4);
        });
    auto tf = std::make_shared<TextField>(100, 30, "glow", TextFormat("", 12, 0xFFFFFF));
    std::vector<std::shared_ptr<rt::Object>> list{std::make_shared<rt::Object>()};
    tf->setNativeFilters(&list);
    // Added to the caller's list after the setter, so it must not show in the field's own copy.
    list.push_back(std::make_shared<rt::Object>());
    EXPECT_EQ(tf->nativeFilters()->size(), 1u);
    tf->textBounds();
    EXPECT_EQ(calls, 1);
    // Null removes the filters, and the composition that follows must not call the hook.
    tf->setNativeFilters(nullptr);
    tf->textBounds();
    EXPECT_EQ(calls, 1);
    text::TrueTypeCompositor::setFilterHook(nullptr);
}

TEST(TextField, LabelWiderThanTheLargestTextureStillRenders) {
    // Lowered before the field is composed, because the limit decides the scale at which its text
    // is drawn.
    textures::Texture::setMaxSize(256);
    HeadlessStage h(400, 60);
    h.stage().setColor(0x000000);
    std::string s;
    // 120 characters at size 24 on one line are far wider than 256 pixels.
    for (int i = 0; i < 12; ++i) s += "wide text ";
    auto tf = std::make_shared<TextField>(400, 60, s, TextFormat("", 24, 0xFFFFFF, "left"));
    tf->setWordWrap(false);
    h.root()->addChild(tf);
    auto shot = h.screenshot();
    // Below 1 means the text was rasterised smaller than its layout size in order to fit the
    // texture.
    EXPECT_LT(tf->usedTextureScale(), 1);
    EXPECT_GT(tf->textWidth(), 256);  // still measured in points at its size
    // Small glyphs, drawn large again: count what is not the black background.
    EXPECT_GT(400 * 60 - countNear(*shot, 0, 0, 400, 60, 0x000000, 30), 200);
    // The limit is checked on the live textures themselves, not just on the one the field reports
    // a scale for.
    for (auto* t : textures::ConcreteTexture::liveTextures()) {
        EXPECT_LE(t->nativeWidth(), 256);
        EXPECT_LE(t->nativeHeight(), 256);
    }
}

TEST(TextField, LinksAnswerQueriesAndDispatchTheirText) {
    HeadlessStage h(300, 40);
    auto tf = std::make_shared<TextField>(
        300, 40, "", TextFormat("", 16, 0xFFFFFF, "left", "top"));
    tf->setHtmlText("see <a href='event:open'>Open</a> or <a href='event:close'>Close</a>");
    h.root()->addChild(tf);
    auto links = std::make_shared<Links>();
    // The listener is bound through a raw pointer, so the shared pointer above has to stay alive
    // while the field can dispatch.
    tf->addEventListener(TextField::LINK, rt::fn(links.get(), &Links::onLink));
    h.frame();
    EXPECT_FALSE(tf->linkAt({4, 8}).has_value());  // "see"
    geom::Rectangle b = tf->textBounds();
    // The last word is the second link.
    auto last = tf->linkAt({b.right() - 3, b.y + b.height / 2});
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(*last, "event:close");
    h.tap(b.right() - 3, b.y + b.height / 2);
    ASSERT_EQ(links->seen.size(), 1u);
    // linkAt returns the whole href, while the dispatched event carries what follows "event:".
    EXPECT_EQ(links->seen[0], "close");
}

TEST(TextField, DisposedFieldAnswersHarmlessly) {
    auto tf = std::make_shared<TextField>(50, 20, "x");
    tf->textBounds();
    tf->dispose();
    // A second dispose must do no harm, and the setter still stores its value afterwards.
    tf->dispose();
    tf->setText("y");
    EXPECT_EQ(tf->text(), "y");
    // Measuring after disposal must not crash; no particular result is required.
    tf->textBounds();
}

TEST(FontMap, NamesGoThroughTheSettingsToFiles) {
    // Replaces the current settings, which the font lookups below read by name.
    rt::Settings::setCurrent(rt::Settings::loadFromText(
        R"({"fonts": {"msyh": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}})"));
    EXPECT_EQ(text::FontMap::resolve("msyh"), "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    EXPECT_TRUE(text::FontMap::isMapped("msyh"));
    // Unknown and empty names resolve to the default font instead of failing; isMapped is what
    // tells an unknown name apart.
    EXPECT_EQ(text::FontMap::resolve("nosuchfont"), text::FontMap::kDefaultFont);
    EXPECT_EQ(text::FontMap::resolve(""), text::FontMap::kDefaultFont);
    EXPECT_FALSE(text::FontMap::isMapped("nosuchfont"));
    EXPECT_NE(text::FontMap::open("msyh", 12), nullptr);
    // The device fonts are installed and open.
    for (const char* device : {"_sans", "_serif"}) {
        EXPECT_TRUE(text::FontMap::isMapped(device));
        EXPECT_NE(text::FontMap::resolve(device), text::FontMap::kDefaultFont);
        EXPECT_NE(text::FontMap::open(device, 12), nullptr);
    }
    // A missing file falls back to the default font.
    rt::Settings::setCurrent(rt::Settings::loadFromText(R"({"fonts": {"x": "/no/such.ttf"}})"));
    // The name is mapped here but its file does not exist, so the fallback has to happen when the
    // font is opened.
    EXPECT_NE(text::FontMap::open("x", 12), nullptr);
}
