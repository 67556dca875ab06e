/*
 * Feeds small documents to the XML parser and compares the resulting nodes, lists and printed
 * markup with fixed expectations. The cases go from what the parser keeps and drops, through
 * navigation, namespaces and printing, to byte encodings and malformed or oversized input. One
 * test reads the same markup along two parsing paths and requires equal results. Parse failures
 * are seen as a TypeError whose id is compared, and the tests share no state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rt/Error.h"
#include "rt/System.h"
#include "rt/Xml.h"

namespace {

using Attrs = std::vector<std::pair<std::string, std::string>>;

// Returns the id of the TypeError that parse throws, or -1 if it accepts the text, so a comparison
// with 1090 fails for a wrong id and for a missing error alike. Other exception types pass
// through.
int malformedId(std::string_view text) {
    try {
        rt::Xml::parse(text);
    } catch (const rt::TypeError& e) {
        return e.errorID();
    }
    return -1;
}

TEST(Xml, ParsesWhatTheRuntimeKeeps) {
    auto x = rt::Xml::parse(
        "<?xml version=\"1.0\"?>\n<!DOCTYPE r>\n<!-- head -->\n"
        "<root a=\"1\" b=\"&lt;&amp;&quot;\" c=\"\">\n"
        "  <?pi data?>\n"
        "  <item id=\"x\">  one &amp; two  </item>\n"
        "  <!-- note -->\n"
        "  <item id=\"y\"><![CDATA[<raw> & ]]>tail</item>\n"
        "  <mixed>a<!-- c -->b<sub/>&#x4E2D;</mixed>\n"
        "</root>");
    EXPECT_EQ(x.name(), "root");
    // Attributes keep their document order, their entities are decoded, and an empty value is
    // kept.
    EXPECT_EQ(x.attributes(), (Attrs{{"a", "1"}, {"b", "<&\""}, {"c", ""}}));
    EXPECT_TRUE(x.hasAttribute("c"));
    EXPECT_FALSE(x.hasAttribute("d"));
    // A missing attribute reads as an empty string, just like "c", so only hasAttribute tells the
    // two apart.
    EXPECT_EQ(x.attribute("d"), "");

    // Comments, PIs and white-space-only text are gone; only the three elements remain.
    auto kids = x.children();
    ASSERT_EQ(kids.length(), 3);
    EXPECT_EQ(kids[0].text(), "one & two");  // trimmed, entities decoded
    EXPECT_EQ(kids[1].children().length(), 1);  // CDATA and the text after it are one text
    EXPECT_EQ(kids[1].text(), "<raw> & tail");
    auto mixed = kids[2].children();
    // Dropping the comment joins "a" and "b" into one text. With the sub element and the decoded
    // character reference, that leaves three nodes.
    ASSERT_EQ(mixed.length(), 3);
    EXPECT_EQ(mixed[0].nodeKind(), "text");
    EXPECT_EQ(mixed[0].toString(), "ab");
    EXPECT_EQ(mixed[1].name(), "sub");
    EXPECT_EQ(mixed[2].toString(), "中");
}

TEST(Xml, NavigationAndLists) {
    auto x = rt::Xml::parse(
        "<r><a id=\"1\"><b>x</b></a>text<a><b id=\"2\"><b id=\"3\"/></b></a><c/></r>");
    EXPECT_EQ(x.child("a").length(), 2);
    EXPECT_EQ(x.elements().length(), 3);
    // The "*" matches text as well as elements: a, text, a and c make four, while elements()
    // leaves the text out and gives three.
    EXPECT_EQ(x.child("*").length(), 4);
    EXPECT_EQ(x.children().length(), 4);
    EXPECT_EQ(x.child("none").length(), 0);

    auto bs = x.descendants("b");
    ASSERT_EQ(bs.length(), 3);  // document order, any depth
    EXPECT_EQ(bs[0].text(), "x");
    EXPECT_EQ(bs[1].attribute("id"), "2");
    EXPECT_EQ(bs[2].attribute("id"), "3");
    EXPECT_EQ(x.descendants().length(), 8);  // six elements and two texts below

    // The list attribute read gives the first value present.
    EXPECT_EQ(x.child("a").attribute("id"), "1");
    // The list's child() collects from both a elements. The first b has no id and is skipped, so
    // the second one supplies the value.
    EXPECT_EQ(x.child("a").child("b").attribute("id"), "2");
    EXPECT_EQ(x.child("none").attribute("id"), "");

    // Indexing past the end gives a null node that can still be read, so lookups can be chained
    // without checks. at() is the strict form and throws.
    EXPECT_TRUE(x.child("a")[5].isNull());
    EXPECT_EQ(x.child("a")[5].attribute("id"), "");
    EXPECT_THROW(x.child("a").at(5), rt::RangeError);

    EXPECT_EQ(bs[2].parent(), bs[1]);
    EXPECT_TRUE(x.parent().isNull());
    // The index counts text nodes too: a is 0, the text 1, the second a 2 and c 3. A root has no
    // parent and gives -1.
    EXPECT_EQ(x.child("c")[0].childIndex(), 3);
    EXPECT_EQ(x.childIndex(), -1);
}

TEST(Xml, NamespacedElementsReadByLocalName) {
    auto x = rt::Xml::parse(
        "<application xmlns=\"http://ns.example/app/1.0\" xmlns:p=\"urn:p\">"
        "<id>game.id</id><p:versionNumber p:kind=\"k\">1.0.2</p:versionNumber></application>");
    EXPECT_EQ(x.localName(), "application");
    EXPECT_TRUE(x.attributes().empty());  // namespace declarations are not attributes
    EXPECT_EQ(x.child("id").toString(), "game.id");
    // A bare name matches whatever the prefix, for elements and attributes alike. A name with a
    // prefix must match it too, so "p:" finds the element and "q:" does not.
    auto v = x.child("versionNumber")[0];
    EXPECT_EQ(v.name(), "p:versionNumber");
    EXPECT_EQ(v.localName(), "versionNumber");
    EXPECT_EQ(v.toString(), "1.0.2");
    EXPECT_EQ(v.attribute("kind"), "k");
    EXPECT_EQ(x.child("p:versionNumber").length(), 1);
    EXPECT_EQ(x.child("q:versionNumber").length(), 0);
    EXPECT_EQ(x.descendants("versionNumber").length(), 1);
}

TEST(Xml, ToStringAndPrettyPrinting) {
    auto x = rt::Xml::parse("<r k=\"a&amp;b\"><a>1 &lt; 2</a><b/><c>t<d>u</d></c></r>");
    // An element with only text reads as that text, decoded. toXMLString escapes it again, so its
    // output can be parsed.
    EXPECT_EQ(x.child("a").toString(), "1 < 2");
    EXPECT_EQ(x.toXMLString(),
              "<r k=\"a&amp;b\">\n"
              "  <a>1 &lt; 2</a>\n"
              "  <b/>\n"
              "  <c>\n"
              "    t\n"
              "    <d>u</d>\n"
              "  </c>\n"
              "</r>");
    EXPECT_EQ(x.toString(), x.toXMLString());  // complex content
    EXPECT_EQ(x.child("b").toString(), "");
    EXPECT_EQ(x.child("b").toXMLString(), "<b/>");
    EXPECT_EQ(x.elements().toXMLString(),
              "<a>1 &lt; 2</a>\n<b/>\n<c>\n  t\n  <d>u</d>\n</c>");
    // A text node has no tags of its own, so its markup form is just the escaped text.
    EXPECT_EQ(x.child("a").children()[0].toXMLString(), "1 &lt; 2");
    // The line break is written as a reference, because a parser would turn a literal one in an
    // attribute into a space.
    EXPECT_EQ(rt::Xml::parse("<a v=\"x&#10;y\"/>").toXMLString(), "<a v=\"x&#xA;y\"/>");
    // A list of text and simple elements reads as its text.
    EXPECT_EQ(rt::Xml::parse("<r><a>1</a><a>2</a></r>").child("a").toString(),
              "<a>1</a>\n<a>2</a>");
    // A list of one simple element reads as its text, while the two elements above come out as
    // markup, one per line.
    EXPECT_EQ(rt::Xml::parse("<r><a>1</a></r>").child("a").toString(), "1");
}

TEST(Xml, NodesKeepTheDocumentAlive) {
    // Declared outside the block so that it outlives x. From then on only the list's nodes can
    // hold the document.
    rt::XmlList items;
    {
        auto x = rt::Xml::parse("<r><i n=\"1\"/><i n=\"2\"/></r>");
        items = x.child("i");
    }
    ASSERT_EQ(items.length(), 2);
    EXPECT_EQ(items[1].attribute("n"), "2");
    EXPECT_EQ(items[0].parent().name(), "r");
    rt::System::disposeXML(items[0]);
    // Disposing a node leaves it readable for whoever still holds it.
    EXPECT_EQ(items[0].attribute("n"), "1");
}

TEST(Xml, BytesWithByteOrderMarks) {
    // Takes ints and casts each one, because values such as 0xE4 in a braced list of bytes mixed
    // with characters could be narrowing conversions.
    auto bytes = [](std::initializer_list<int> v) {
        std::vector<std::uint8_t> b;
        for (int c : v) b.push_back(static_cast<std::uint8_t>(c));
        return b;
    };
    std::string want = "中";
    // <a>中</a> in four encodings.
    const std::vector<std::uint8_t> inputs[] = {
        bytes({'<', 'a', '>', 0xE4, 0xB8, 0xAD, '<', '/', 'a', '>'}),
        bytes({0xEF, 0xBB, 0xBF, '<', 'a', '>', 0xE4, 0xB8, 0xAD, '<', '/', 'a', '>'}),
        bytes({0xFE, 0xFF, 0, '<', 0, 'a', 0, '>', 0x4E, 0x2D, 0, '<', 0, '/', 0, 'a', 0, '>'}),
        bytes({0xFF, 0xFE, '<', 0, 'a', 0, '>', 0, 0x2D, 0x4E, '<', 0, '/', 0, 'a', 0, '>', 0}),
    };
    // In order: UTF-8 without a mark, UTF-8 with one, then UTF-16 big endian and little endian.
    // The same character is E4 B8 AD in UTF-8 and 4E2D in UTF-16.
    for (const auto& in : inputs) {
        auto x = rt::Xml::parseBytes(in);
        EXPECT_EQ(x.name(), "a");
        EXPECT_EQ(x.toString(), want);
    }
    // The mark is also skipped when the input comes as text and not as bytes.
    EXPECT_EQ(rt::Xml::parse("\xEF\xBB\xBF<a/>").name(), "a");
}

// Markup without comments, CDATA, references or attributes is read without the tidying pass;
// it must read as the same markup followed by a comment, which takes that pass. Each document is
// also read with white space after its first tag, so that its marks fall on every side of the
// scan's 64-byte blocks.
TEST(Xml, PlainMarkupReadsAsTidiedMarkup) {
    using namespace std::string_literals;
    // The document with a zero byte needs the s suffix: without it the string would end at that
    // byte.
    const std::string docs[] = {
        "<?xml version=\"1.0\"?>\n<r>\n  <a>one</a>\n  <b> two </b>\n  <c/>\n</r>\n",
        "<r><m>x<s/>y<s />z</m><n>  </n><o>&lt;&amp;\xE4\xB8\xAD</o></r>",
        "<r><a><b><c>deep</c></b>tail</a>lead<d>x</d></r>",
        "<r/>",
        // What takes the tidying pass, or makes the scan unsure.
        "<r><a>x > y</a><b>k=v</b><c>&#65;&#x4E2D;</c></r>",
        "<r a=\"1\"><b c=\"&gt;\" d=\"2\">t</b></r>",
        "<?xml version=\"1.0\"?><?pi data?>\n<r><a>x<!-- c -->y</a><?pi?><b><![CDATA[]]>z</b></r>",
        "<!DOCTYPE r><r><a>t<s/></a><a>t</a></r>",
        "<r><a>x\0y</a><b>z</b></r>"s,
        "<r>\t\r\n <a>\t x \r\n</a>\f<b>\f</b></r>",
    };
    // Flattens a result into strings: the printed markup, then name and text pairs for each
    // descendant. A TypeError becomes a string as well, so a document that fails on one path must
    // fail with the same id on the other.
    auto read = [](const std::string& doc) {
        std::vector<std::string> out;
        try {
            const rt::Xml x = rt::Xml::parse(doc);
            out.push_back(x.toXMLString());
            for (const rt::Xml& d : x.descendants())
                for (const auto& t : rt::XmlList({d}).childTexts())
                    out.push_back(std::string(t.name) + "=" + std::string(t.text()));
        } catch (const rt::TypeError& e) {
            out.push_back("error " + std::to_string(e.errorID()));
        }
        return out;
    };
    for (const std::string& doc : docs) {
        // The paddings crowd around 55 to 63, where a few characters more or less carry a mark
        // across a 64-byte boundary.
        for (std::size_t pad : {0, 1, 30, 55, 57, 58, 59, 60, 61, 62, 63}) {
            std::string padded = doc;
            // Searching for the closing mark only from "<r" on skips an XML declaration or
            // doctype. For "<r/>" the spaces land after the root.
            const std::size_t first = padded.find('>', padded.find("<r")) + 1;
            padded.insert(first, pad, ' ');
            // Both sides get the same padding and differ only in the comment after the root, which
            // adds no node.
            EXPECT_EQ(read(padded), read(padded + "<!-- c -->")) << padded;
        }
    }
    // An element with text on both sides of a child reads both pieces.
    EXPECT_EQ(rt::XmlList({rt::Xml::parse("<r><m>x<s/>y</m></r>")}).childTexts().at(0).text(), "xy");
}

TEST(Xml, MalformedInputAndLimits) {
    for (const char* bad : {"<a>", "<a></b>", "<a x=1/>", "<a/><b/>", "<a/>junk", "<", "</a>",
                            "<a><![CDATA[x</a>", "<a x=\"1\" x=\"2\"/>"})
        EXPECT_EQ(malformedId(bad), 1090) << bad;

    // Input without an element reads as text.
    EXPECT_EQ(rt::Xml::parse("").nodeKind(), "text");
    EXPECT_EQ(rt::Xml::parse("  \n ").toString(), "");
    EXPECT_EQ(rt::Xml::parse("hello").toString(), "hello");

    std::string deep;
    for (int i = 0; i < 256; ++i) deep += "<a>";
    for (int i = 0; i < 256; ++i) deep += "</a>";
    // 256 nested levels are accepted. The root is not its own descendant, which leaves 255.
    EXPECT_EQ(rt::Xml::parse(deep).descendants("a").length(), 255);
    std::string tooDeep = "<a>" + deep + "</a>";
    EXPECT_EQ(malformedId(tooDeep), 1090);
    // An empty element counts as a level too.
    auto nested = [](int levels, const std::string& inner) {
        // Puts the inner markup below the given number of a elements. With "<b/>" inside, 255
        // levels make 256 in all and pass, while 256 make 257 and fail.
        std::string s;
        for (int i = 0; i < levels; ++i) s += "<a>";
        s += inner;
        for (int i = 0; i < levels; ++i) s += "</a>";
        return s;
    };
    EXPECT_EQ(rt::Xml::parse(nested(255, "<b/>")).descendants("b").length(), 1);
    EXPECT_EQ(malformedId(nested(256, "<b/>")), 1090);

    // Very deep input fails cleanly, without deep recursion anywhere.
    std::string huge;
    // Far beyond the limit, so a parser that recursed once per level could run out of stack before
    // it reported the error.
    for (int i = 0; i < 200000; ++i) huge += "<a>";
    for (int i = 0; i < 200000; ++i) huge += "</a>";
    EXPECT_EQ(malformedId(huge), 1090);

    // Starts as exactly 16 MiB, with the tags written over the first three and last four spaces so
    // the length stays the same. The space added at the end takes it one byte over, and it is
    // refused with the same id as malformed markup.
    std::string big(16u << 20, ' ');
    big.replace(0, 3, "<a>");
    big.replace(big.size() - 4, 4, "</a>");
    big += ' ';
    EXPECT_EQ(malformedId(big), 1090);
}

}  // namespace
