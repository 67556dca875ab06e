// Rich text built from pieces of known origin: outside text escaped and read back as written,
// the game's markup kept, the shapes font and link, and format placing each value by its kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rt/Error.h"
#include "rt/Value.h"
#include "starling/text/HtmlText.h"
#include "starling/utils/Markup.h"

namespace {

using starling::utils::Markup;

std::string readBack(const Markup& m) { return starling::text::HtmlText::parse(m.str(), {}).text(); }

TEST(Markup, OutsideTextReadsBackAsWrittenAndTheGamesMarkupIsKept) {
    for (const std::string outside : {"<font size='99'>x</font>", "a & b", "&lt;", "it's \"q\"", "<", "", "名字"}) {
        SCOPED_TRACE(outside);
        const Markup m = Markup::text(outside);
        EXPECT_EQ(m.str().find_first_of("<>\"'"), std::string::npos) << m.str();
        EXPECT_EQ(readBack(m), outside);
    }
    const Markup joined = Markup::trusted("<b>") + Markup::text("<b>") + Markup::trusted("</b>");
    EXPECT_EQ(joined.str(), "<b>&lt;b&gt;</b>");
    const auto h = starling::text::HtmlText::parse(joined.str(), {});
    ASSERT_EQ(h.runs.size(), 1u);
    EXPECT_TRUE(h.runs[0].style.bold);
    EXPECT_EQ(h.runs[0].text, "<b>");
}

TEST(Markup, FontAndLinkKeepTheirAttributesClosed) {
    EXPECT_EQ(Markup::font("#e0d4aa", Markup::text("a<b")).str(), "<font color='#e0d4aa'>a&lt;b</font>");
    EXPECT_EQ(Markup::font("#00ff00", Markup::trusted("<u>x</u>"), 25).str(), "<font color='#00ff00' size='25'><u>x</u></font>");
    // A name that would end the attribute stays inside it.
    const Markup link = Markup::link("username+x' size='99", Markup::text("x"));
    EXPECT_EQ(link.str(), "<a href='event:username+x&apos; size=&apos;99'>x</a>");
    const auto h = starling::text::HtmlText::parse(link.str(), {});
    ASSERT_EQ(h.links.size(), 1u);
    EXPECT_EQ(h.runs.size(), 1u);
}

TEST(Markup, FormatPlacesEachValueByItsKind) {
    const Markup format = Markup::trusted("<font color='#ff0000'>%s</font> %s %d %s");
    EXPECT_EQ(Markup::format(format, {"<b>", Markup::trusted("<b>x</b>"), 42, std::string("&")}).str(),
              "<font color='#ff0000'>&lt;b&gt;</font> <b>x</b> 42 &amp;");
    // Dynamic values: texts are outside text, numbers stay numbers.
    const rt::Value values[] = {rt::Value("<i>"), rt::Value(7.5), rt::Value(3)};
    EXPECT_EQ(Markup::format(Markup::trusted("%s|%s|%d"), values).str(), "&lt;i&gt;|7.5|3");
    // Outside text holding a conversion is never read as one.
    EXPECT_EQ(Markup::format(Markup::trusted("[%s]"), {"%d%s"}).str(), "[%d%s]");
    EXPECT_THROW((void)Markup::format(Markup::trusted("%"), {"x"}), rt::Error);
}

}  // namespace
