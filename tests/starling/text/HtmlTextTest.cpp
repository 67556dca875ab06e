/*
 * Feeds small HTML strings to HtmlText::parse and checks the runs, joined text and links that come
 * back. Expected styles are either what a tag sets or what the base style passes through, so a
 * value that is ignored shows up as the base value. The last test checks the limits on text length
 * and tag depth, and covers plain as well as parse.
 */
#include <gtest/gtest.h>

#include <string>

#include "starling/text/HtmlText.h"

using starling::text::HtmlText;
using starling::text::TextStyle;

namespace {

// Size 12 and colour 0x112233 differ from the values the tags set, so a test can tell inherited
// from parsed.
TextStyle base() {
    TextStyle s;
    s.size = 12;
    s.color = 0x112233;
    return s;
}

// The style of the run holding a piece of text.
const starling::text::TextRun* runWith(const HtmlText& h, const std::string& piece) {
    // Returns the first run containing the piece. The piece has to lie inside a single run; text
    // split by a style change gives nullptr.
    for (const auto& r : h.runs)
        if (r.text.find(piece) != std::string::npos) return &r;
    return nullptr;
}

}  // namespace

TEST(HtmlText, ColoursAndSizes) {
    struct Case {
        const char* html;
        uint32_t color;
        double size;
    };
    // Colour digits are read as one hex number and its low 24 bits are kept: 'ff00' gives
    // 0x00FF00, and '1234567890' gives 0x567890. Empty, negative or non-numeric values leave the
    // base style, while a size that is too large is clamped.
    const Case cases[] = {
        {"<font color='#ff00'>x</font>", 0x00FF00, 12},      // any number of digits, one number
        {"<font color='#fff'>x</font>", 0x000FFF, 12},       // not CSS shorthand
        {"<font color=\"#74e60e\" size=\"26\">x</font>", 0x74E60E, 26},
        {"<font color=#ff0000 size=20>x</font>", 0xFF0000, 20},
        {"<font size=''>x</font>", 0x112233, 12},
        {"<font size='NaN' color=''>x</font>", 0x112233, 12},
        {"<font size='-4' color='red'>x</font>", 0x112233, 12},
        {"<font size='99999'>x</font>", 0x112233, HtmlText::kMaxSize},
        {"<FONT COLOR='#123456'>x</FONT>", 0x123456, 12},
        {"<font color='#1234567890'>x</font>", 0x567890, 12},
    };
    for (const Case& c : cases) {
        HtmlText h = HtmlText::parse(c.html, base());
        // Fatal on failure, because the checks below index runs[0].
        ASSERT_EQ(h.runs.size(), 1u) << c.html;
        EXPECT_EQ(h.runs[0].text, "x") << c.html;
        EXPECT_EQ(h.runs[0].style.color, c.color) << c.html;
        EXPECT_EQ(h.runs[0].style.size, c.size) << c.html;
    }
}

TEST(HtmlText, NestedUnclosedAndStrayTags) {
    HtmlText h = HtmlText::parse(
        "<font color='#74e60e' size='26'>5s <font size='24'>left</font></font><br>Quit?", base());
    EXPECT_EQ(h.text(), "5s left\nQuit?");
    EXPECT_EQ(runWith(h, "5s")->style.size, 26);
    EXPECT_EQ(runWith(h, "left")->style.size, 24);
    EXPECT_EQ(runWith(h, "left")->style.color, 0x74E60Eu);
    EXPECT_EQ(runWith(h, "Quit")->style.color, 0x112233u);
    EXPECT_EQ(runWith(h, "Quit")->style.size, 12);

    // An unclosed tag runs to the end; a stray closing tag changes nothing.
    HtmlText u = HtmlText::parse("a</font><font color='#ff'>b</b>c", base());
    // The stray </b> does not split the text: "b" and "c" must share one run for the "bc" lookup
    // below to succeed.
    EXPECT_EQ(u.text(), "abc");
    EXPECT_EQ(runWith(u, "a")->style.color, 0x112233u);
    EXPECT_EQ(runWith(u, "bc")->style.color, 0xFFu);

    // Closing an outer tag closes the ones inside it.
    HtmlText o = HtmlText::parse("<b><font color='#ff'>x</b>y", base());
    EXPECT_TRUE(runWith(o, "x")->style.bold);
    EXPECT_FALSE(runWith(o, "y")->style.bold);
    EXPECT_EQ(runWith(o, "y")->style.color, 0x112233u);
}

TEST(HtmlText, StylesBreaksEntitiesAndUnknownTags) {
    HtmlText h = HtmlText::parse(
        "<b>B</b><i>I</i><u>U</u>1<br/>2<p>3</p>4\r\n5&lt;&gt;&amp;&quot;&apos;&#20013;&#x6587;"
        "&bogus; <span class='k'>kept</span> a < b",
        base());
    // Opening <p> starts a new line after "2", but </p> adds none, hence "34". The pair \r\n
    // becomes one break, and an unknown entity stays as written.
    EXPECT_EQ(h.text(), "BIU1\n2\n34\n5<>&\"'中文&bogus; kept a < b");
    EXPECT_TRUE(runWith(h, "B")->style.bold);
    EXPECT_TRUE(runWith(h, "I")->style.italic);
    EXPECT_TRUE(runWith(h, "U")->style.underline);
    EXPECT_FALSE(runWith(h, "kept")->style.bold);
}

TEST(HtmlText, LinksKeepTheirHrefAndText) {
    HtmlText h = HtmlText::parse(
        "go <a href='event:open'>Open <b>it</b></a> or <a href=\"event:close\">Close</a>", base());
    ASSERT_EQ(h.links.size(), 2u);
    EXPECT_EQ(h.links[0], "event:open");
    // Link text is joined across runs: the bold "it" is a separate style but still belongs to link
    // 0.
    EXPECT_EQ(h.linkText(0), "Open it");
    EXPECT_EQ(h.linkText(1), "Close");
    // Text outside a link carries -1, since 0 is a valid index into links.
    EXPECT_EQ(runWith(h, "go")->style.link, -1);
}

TEST(HtmlText, CapsTextAndDepth) {
    std::string deep;
    // Tag number n sets size n, so the size of "x" tells how many tags were opened.
    for (int i = 0; i < 1000; ++i) deep += "<font size='" + std::to_string(i + 1) + "'>";
    deep += "x";
    HtmlText d = HtmlText::parse(deep, base());
    EXPECT_EQ(d.text(), "x");
    EXPECT_EQ(d.runs[0].style.size, HtmlText::kMaxDepth);  // later tags are not opened

    std::string big(HtmlText::kMaxChars * 2, 'a');
    EXPECT_EQ(HtmlText::parse(big, base()).text().size(), HtmlText::kMaxChars);
    EXPECT_EQ(HtmlText::plain(big, base()).text().size(), HtmlText::kMaxChars);
    // Cut between whole characters.
    std::string cjk;
    for (size_t i = 0; i < HtmlText::kMaxChars; ++i) cjk += "中";
    // Each of these characters takes three bytes in UTF-8, so a length not divisible by three
    // would mean a character was cut.
    std::string t = HtmlText::plain(cjk, base()).text();
    EXPECT_EQ(t.size() % 3, 0u);
}
