// The small HTML subset of rich text fields, read into runs of styled text.
//
// <font color size face> nests, with single, double or no quotes; a colour is "#" and any
// number of hex digits read as one number ("#ff00" is 0x00FF00); a size is pixels, and an
// empty, non-numeric or non-positive one is ignored. <b>, <i>, <u>, <br>, <br/>, <p> (a line
// break) and <a href> (kept as a link range) are known; unknown tags are dropped with their
// content kept, an unclosed tag runs to the end and a stray closing tag is ignored. The entities
// &lt; &gt; &amp; &quot; &apos; &#n; &#xn; are decoded; any other "&" stays as it is.
//
// The markup comes from outside (player names, server text): the parser reads any bytes, keeps
// at most kMaxChars bytes of text and kMaxDepth open tags, and caps sizes at kMaxSize.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace starling::text {

struct TextStyle {
    std::string font;
    double size = 12;
    uint32_t color = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int link = -1;  // index into HtmlText::links, or -1

    bool operator==(const TextStyle&) const = default;
};

struct TextRun {
    std::string text;  // UTF-8; "\n" breaks the line, "\t" advances to the next tab stop
    TextStyle style;
};

class HtmlText {
public:
    static constexpr size_t kMaxChars = 1 << 16;
    static constexpr int kMaxDepth = 64;
    static constexpr double kMaxSize = 256;

    // Reads markup with base as the style outside every tag. Never throws on content.
    static HtmlText parse(std::string_view html, const TextStyle& base);
    // Plain text as one run ("\r" and "\r\n" become "\n").
    static HtmlText plain(std::string_view text, const TextStyle& base);
    // Text to place inside markup, read back as it is: & < > " ' become entities.
    static std::string escape(std::string_view text);

    // Consecutive runs never share a style.
    std::vector<TextRun> runs;
    // The href of each <a> (as written, e.g. "event:open").
    std::vector<std::string> links;

    // All the text without markup.
    std::string text() const;
    // The text of each link's runs, joined.
    std::string linkText(int link) const;

private:
    void append(std::string_view s, const TextStyle& style);
    size_t chars_ = 0;
};

}  // namespace starling::text
