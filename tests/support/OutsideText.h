// Hostile outside text for the paths that put names and texts into rich text, and a check that
// reads a label's markup back as the label does: the outside text shows as written, and the
// label has no style and no link that the same line made with a plain name lacks.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "starling/text/HtmlText.h"

namespace testsupport {

struct HostileText {
    const char* what;
    std::string text;
};

// Tags, stray brackets, entities that must show as written, quotes that would end an attribute,
// a link, a JSON escape as it arrives outside JSON, a long text full of tags, and the empty text.
// Only the tag with attributes and the link hold "=" or "+", the separators of server replies.
inline const std::vector<HostileText>& hostileTexts() {
    static const std::vector<HostileText> all = [] {
        std::string tags;
        while (tags.size() < 3000) tags += "<b><u>x</u></b><br>";
        return std::vector<HostileText>{
            {"a tag", "<font size='99' color='#ff0000'>BIG</font>"},
            {"bare tags", "<b><u>BIG</u></b><br><p>"},
            {"stray brackets", "a<b c>d<"},
            {"entities", "&lt;b&gt;&amp;&#60;"},
            {"quotes", "it's \"a\" x'><b>y"},
            {"a link", "<a href='event:username+gm'>GM</a>"},
            {"a JSON escape", "\\u003cb\\u003eBIG"},
            {"long", tags},
            {"empty", ""},
        };
    }();
    return all;
}

// Whether a text fits one field of a server reply (it holds none of the separators).
inline bool fitsReplyField(const std::string& text) { return text.find_first_of("=+") == std::string::npos; }

// A plain name that no layout text holds, to stand where the hostile text goes.
inline constexpr std::string_view kPlainName = "Qzv";

// The words as a JSON string body, with every character that markup reads written as a \u
// escape, the way a sender hides a tag from a check on the raw bytes.
inline std::string jsonEscaped(std::string_view words) {
    std::string out;
    for (const char c : words) {
        switch (c) {
            case '<': out += "\\u003c"; break;
            case '>': out += "\\u003e"; break;
            case '&': out += "\\u0026"; break;
            case '\'': out += "\\u0027"; break;
            case '"': out += "\\u0022"; break;
            case '\\': out += "\\\\"; break;
            default: out += c; break;
        }
    }
    return out;
}

struct ReadBack {
    std::string text;
    std::set<std::tuple<std::string, double, uint32_t, bool, bool, bool>> styles;
    size_t links = 0;
};

inline ReadBack readBack(std::string_view html) {
    const auto h = starling::text::HtmlText::parse(html, starling::text::TextStyle{});
    ReadBack r;
    r.text = h.text();
    for (const auto& run : h.runs)
        r.styles.insert({run.style.font, run.style.size, run.style.color, run.style.bold, run.style.italic, run.style.underline});
    r.links = h.links.size();
    return r;
}

inline std::string replaceAll(std::string s, std::string_view from, std::string_view to) {
    if (from.empty()) return s;
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
    return s;
}

// `html` was made with outside text where `plain` was made with kPlainName; `shown` is what the
// outside text should read as. Passes when html reads as plain with the name's text replaced,
// draws no style plain lacks (and all of plain's while anything shows in their place) and has
// as many links.
inline ::testing::AssertionResult readsAsPlain(std::string_view html, std::string_view plain, std::string_view shown) {
    const ReadBack got = readBack(html), want = readBack(plain);
    const std::string text = replaceAll(want.text, kPlainName, shown);
    if (got.text != text) return ::testing::AssertionFailure() << "reads \"" << got.text << "\", not \"" << text << "\"\nfrom " << html;
    for (const auto& s : got.styles)
        if (!want.styles.count(s))
            return ::testing::AssertionFailure() << "a style of its own (size " << std::get<1>(s) << ", colour #" << std::hex
                                                 << std::get<2>(s) << ", bold " << std::get<3>(s) << ")\nin " << html;
    if (!shown.empty() && got.styles != want.styles)
        return ::testing::AssertionFailure() << "the game's own markup is lost\nin " << html << "\nplain " << plain;
    if (got.links != want.links) return ::testing::AssertionFailure() << got.links << " links, not " << want.links << "\nin " << html;
    return ::testing::AssertionSuccess();
}

}  // namespace testsupport
