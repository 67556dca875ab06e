/*
 * Reads markup or plain text into runs of UTF-8 text with one style each. The parser walks the
 * bytes once and collects text in a pending buffer. Before a tag changes the style, the buffer is
 * flushed through append, which joins neighbours of equal style and enforces the byte limit. Open
 * tags lie on a stack together with the style that held before them, so a closing tag restores a
 * whole style rather than undoing one attribute. The helpers for tags, entities, colours and sizes
 * report failure by their return value, and the parser then keeps the character as text or leaves
 * the style alone.
 */
#include "starling/text/HtmlText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace starling::text {

namespace {

// tolower is undefined for negative values, which the bytes of non-ASCII text have where char is
// signed; hence the cast.
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

void appendUtf8(std::string& out, uint32_t cp) {
    // Zero, surrogates and values above 0x10FFFF become U+FFFD, so a numeric entity cannot put a
    // zero byte or invalid UTF-8 into the text. As an example of the branches below, 0x4E2D takes
    // three bytes: E4 B8 AD.
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes the entity at s[i] == '&' into out; returns the bytes used (0: not an entity).
size_t decodeEntity(std::string_view s, size_t i, std::string& out) {
    size_t semi = s.find(';', i);
    // At most 11 characters may stand between "&" and ";", which keeps a far-off semicolon from
    // counting. Wherever 0 is returned, out is still untouched, so the caller can add the "&"
    // itself.
    if (semi == std::string_view::npos || semi - i > 12) return 0;
    std::string_view name = s.substr(i + 1, semi - i - 1);
    static const std::pair<std::string_view, char> named[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", ' '}};
    for (const auto& [n, c] : named)
        if (name == n) {
            out += c;
            return semi - i + 1;
        }
    if (name.size() >= 2 && name[0] == '#') {
        bool hex = name[1] == 'x' || name[1] == 'X';
        std::string_view digits = name.substr(hex ? 2 : 1);
        if (digits.empty()) return 0;
        uint32_t cp = 0;
        for (char c : digits) {
            int d;
            if (c >= '0' && c <= '9') d = c - '0';
            else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
            else return 0;
            // Stops at 0x110000, one past the last code point, so a long row of digits cannot wrap
            // round to a valid one; appendUtf8 then writes U+FFFD. The largest step, 0x110000 * 16
            // + 15, still fits in 32 bits.
            cp = std::min<uint32_t>(cp * (hex ? 16 : 10) + d, 0x110000);
        }
        appendUtf8(out, cp);
        return semi - i + 1;
    }
    return 0;
}

struct Tag {
    std::string name;  // lower case
    bool closing = false;
    std::vector<std::pair<std::string, std::string>> attrs;  // names lower case, values raw
};

// Reads the tag starting at s[i] == '<'; returns its end (one past '>'), or npos when the "<"
// does not open a tag (then it is text).
size_t readTag(std::string_view s, size_t i, Tag& tag) {
    size_t j = i + 1;
    if (j < s.size() && s[j] == '/') {
        tag.closing = true;
        ++j;
    }
    size_t nameStart = j;
    while (j < s.size() && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '-'))
        ++j;
    // The name must follow at once, so the "<" of "a < b" or "<!--" stays text.
    if (j == nameStart) return std::string_view::npos;
    for (size_t k = nameStart; k < j; ++k) tag.name += lower(s[k]);
    while (j < s.size()) {
        while (j < s.size() && (isSpace(s[j]) || s[j] == '/')) ++j;
        if (j >= s.size()) return std::string_view::npos;
        if (s[j] == '>') return j + 1;
        size_t an = j;
        while (j < s.size() && !isSpace(s[j]) && s[j] != '=' && s[j] != '>' && s[j] != '/') ++j;
        std::string name;
        for (size_t k = an; k < j; ++k) name += lower(s[k]);
        while (j < s.size() && isSpace(s[j])) ++j;
        std::string value;
        if (j < s.size() && s[j] == '=') {
            ++j;
            while (j < s.size() && isSpace(s[j])) ++j;
            if (j < s.size() && (s[j] == '\'' || s[j] == '"')) {
                char q = s[j++];
                size_t end = s.find(q, j);
                if (end == std::string_view::npos) return std::string_view::npos;
                value = std::string(s.substr(j, end - j));
                j = end + 1;
            } else {
                // An unquoted value ends at a space or ">", not at "/": href=x/y is kept whole,
                // and size=12/ gives "12/", which parseSize still reads as 12.
                size_t vs = j;
                while (j < s.size() && !isSpace(s[j]) && s[j] != '>') ++j;
                value = std::string(s.substr(vs, j - vs));
            }
        }
        if (!name.empty() && tag.attrs.size() < 16) tag.attrs.emplace_back(name, value);
        if (name.empty() && j < s.size() && s[j] != '>') ++j;  // a lone "=" or such
    }
    return std::string_view::npos;
}

// A value without "#" or "0x", such as "red", is no colour and leaves the style as it was. Reading
// stops at the first character that is not a hex digit.
std::optional<uint32_t> parseColor(std::string_view v) {
    size_t i = 0;
    while (i < v.size() && isSpace(v[i])) ++i;
    if (i < v.size() && v[i] == '#') ++i;
    else if (i + 1 < v.size() && v[i] == '0' && (v[i + 1] == 'x' || v[i + 1] == 'X')) i += 2;
    else return std::nullopt;
    uint64_t n = 0;
    size_t digits = 0;
    for (; i < v.size(); ++i) {
        char c = v[i];
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else break;
        // Earlier digits drop off the top and the result keeps the low 24 bits, so "#80FF0000"
        // gives 0xFF0000 and no length overflows.
        n = ((n << 4) | static_cast<uint64_t>(d)) & 0xFFFFFFFFull;
        ++digits;
    }
    if (digits == 0) return std::nullopt;
    return static_cast<uint32_t>(n & 0xFFFFFF);
}

std::optional<double> parseSize(std::string_view v) {
    // strtod needs a terminating zero, which a string_view does not promise, so a short copy is
    // made. Text after the number is ignored: "14px" gives 14, and "300" is lowered to 256.
    std::string t(v.substr(0, 32));
    const char* b = t.c_str();
    char* e = nullptr;
    double d = std::strtod(b, &e);
    if (e == b || !std::isfinite(d) || d <= 0) return std::nullopt;
    return std::min(d, HtmlText::kMaxSize);
}

}  // namespace

void HtmlText::append(std::string_view s, const TextStyle& style) {
    if (s.empty() || chars_ >= kMaxChars) return;
    if (chars_ + s.size() > kMaxChars) {
        // The limit counts bytes, so the cut moves back until s[n] begins a character. With 4
        // bytes left and two three-byte characters, n goes from 4 to 3 and one character is kept.
        // s[n] exists because s is longer than n.
        size_t n = kMaxChars - chars_;
        while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;  // whole chars
        s = s.substr(0, n);
    }
    chars_ += s.size();
    // Tags that style no text leave no trace: "a<b></b>b" ends as the single run "ab".
    if (!runs.empty() && runs.back().style == style) runs.back().text += s;
    else runs.push_back({std::string(s), style});
}

HtmlText HtmlText::plain(std::string_view text, const TextStyle& base) {
    HtmlText h;
    std::string t;
    t.reserve(std::min(text.size(), kMaxChars));
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            t += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            t += text[i];
        }
    }
    // append applies the byte limit. Empty text adds nothing, so runs can be empty.
    h.append(t, base);
    return h;
}

std::string HtmlText::escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Going character by character means the "&" of an entity just written is not escaped a second
    // time.
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c; break;
        }
    }
    return out;
}

HtmlText HtmlText::parse(std::string_view s, const TextStyle& base) {
    HtmlText h;
    struct Open {
        std::string name;
        TextStyle saved;
    };
    std::vector<Open> stack;
    TextStyle cur = base;
    std::string pending;
    auto flush = [&] {
        h.append(pending, cur);
        pending.clear();
    };
    size_t i = 0;
    // chars_ grows only when append runs, so the text still in pending is counted too. An entity
    // may overshoot the limit by a few bytes; append then trims them.
    while (i < s.size() && h.chars_ + pending.size() < kMaxChars) {
        char c = s[i];
        if (c == '<') {
            Tag tag;
            size_t end = readTag(s, i, tag);
            if (end == std::string_view::npos) {
                // Only the "<" itself becomes text. Scanning goes on at the next character, so
                // tags further along are still found.
                pending += c;
                ++i;
                continue;
            }
            i = end;
            if (tag.name == "br" || tag.name == "p") {
                // The style does not change, so no flush is needed. "</p>" adds nothing:
                // "<p>a</p><p>b</p>" reads as "\na\nb".
                if (!tag.closing || tag.name == "br") pending += '\n';
                continue;
            }
            bool known = tag.name == "font" || tag.name == "b" || tag.name == "i" ||
                         tag.name == "u" || tag.name == "a";
            if (!known) continue;
            // The text gathered so far belongs to the old style and must be stored before cur
            // changes.
            flush();
            if (tag.closing) {
                // Searches from the innermost tag outwards and also drops those opened inside the
                // match. In "<b><i>x</b>y" the "</b>" restores the style from before "<b>", so y
                // is neither bold nor italic.
                for (size_t k = stack.size(); k-- > 0;)
                    if (stack[k].name == tag.name) {
                        cur = stack[k].saved;
                        stack.resize(k);
                        break;
                    }
                continue;
            }
            if (static_cast<int>(stack.size()) >= kMaxDepth) continue;
            stack.push_back({tag.name, cur});
            if (tag.name == "b") cur.bold = true;
            else if (tag.name == "i") cur.italic = true;
            else if (tag.name == "u") cur.underline = true;
            else if (tag.name == "a") {
                std::string href;
                for (auto& [n, v] : tag.attrs)
                    if (n == "href") href = v;
                // An <a> without href still takes an entry, an empty one. Once 4096 links are
                // stored, cur.link keeps the value it had outside the tag.
                if (h.links.size() < 4096) {
                    h.links.push_back(href);
                    cur.link = static_cast<int>(h.links.size()) - 1;
                }
            } else {
                for (auto& [n, v] : tag.attrs) {
                    if (n == "color") {
                        if (auto col = parseColor(v)) cur.color = *col;
                    } else if (n == "size") {
                        if (auto sz = parseSize(v)) cur.size = *sz;
                    } else if (n == "face") {
                        if (!v.empty()) cur.font = v.substr(0, 256);
                    }
                }
            }
            continue;
        }
        if (c == '&') {
            size_t used = decodeEntity(s, i, pending);
            if (used) {
                i += used;
                continue;
            }
        }
        if (c == '\r') {
            pending += '\n';
            if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
            ++i;
            continue;
        }
        pending += c;
        ++i;
    }
    flush();
    return h;
}

std::string HtmlText::text() const {
    std::string t;
    for (const TextRun& r : runs) t += r.text;
    return t;
}

// Passing -1 gives the text that lies outside the links.
std::string HtmlText::linkText(int link) const {
    std::string t;
    for (const TextRun& r : runs)
        if (r.style.link == link) t += r.text;
    return t;
}

}  // namespace starling::text
