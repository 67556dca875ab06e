/*
 * Trims, filters and classifies text, and measures or draws it through one text field. The
 * trimming and the name scan work on UTF-8 bytes, while the classifier counts UTF-16 units. The
 * measuring and drawing calls write their settings into the same static field and format, so each
 * sets its text again before reading a size.
 */
#include "starling/utils/StringProcess.h"

#include <algorithm>
#include <cmath>

#include "rt/RegExp.h"
#include "rt/Text.h"

namespace starling::utils {

namespace {

// These are all ASCII, and no byte of a multi-byte UTF-8 character equals one, so trimming by
// bytes cannot split a character.
bool isBlank(char c) {
    return c == ' ' || c == '\r' || c == '\n' || c == '\t';
}

}  // namespace

std::vector<std::string> StringProcess::SplitString(std::string_view s, std::string_view type) {
    return rt::split(s, type);
}

std::string StringProcess::LStringClear(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && isBlank(s[i])) ++i;
    // For a text of blanks only, i equals the size, and substr then gives an empty view instead of
    // throwing.
    return std::string(s.substr(i));
}

std::string StringProcess::RStringClear(std::string_view s) {
    size_t n = s.size();
    while (n > 0 && isBlank(s[n - 1])) --n;
    return std::string(s.substr(0, n));
}

std::string StringProcess::LRStringClear(std::string_view s) {
    return LStringClear(RStringClear(s));
}

std::string StringProcess::htmlreplace(std::string_view str) {
    static const char* const kPatterns[] = {"<", ">", "www.", "http", "html", "\\/", "\\\\"};
    // Plain texts, matched with their exact case. "www" is listed again because the pattern above
    // needs a character after it and so misses one at the very end.
    static const char* const kFirst[] = {
        "wWw",  "Www",  "wwW",  "WWw",  "WwW",  "wWW",  "WWW",  "www",  ".COM", ".c0m",
        ".coM", ".com", ".Com", ".cOm", ".cOM", ".CoM", ".C0m", ".c0M", ".C0M", ".cn",
        ".Cn",  ".CN",  ".cN",  ".tv",  ".net", ".cc",  ".CC",  ".Cc",  ".cC",  ".info",
        ".org", ".us",  ".US",  ".Us",  ".uS",  ".hk",  ".eu",  ".tw"};
    static const std::vector<rt::RegExp> kRemovals = [] {
        std::vector<rt::RegExp> list;
        for (const char* p : kPatterns) list.emplace_back(p, "g");
        return list;
    }();
    std::string s(str);
    for (const rt::RegExp& re : kRemovals) s = rt::replace(s, re, "");
    for (const char* t : kFirst) s = rt::replace(s, std::string_view(t), "");
    return s;
}

std::shared_ptr<rt::Array> StringProcess::getStringNumber(std::string_view s) {
    bool letters = false, wide = false, digits = false;
    int32_t count = 0;
    // A character beyond U+FFFF arrives as two surrogates, both above 10000, so it counts as two
    // wide ones.
    for (const char16_t c : rt::toUtf16(LRStringClear(s))) {
        if ((c >= 65 && c <= 90) || (c >= 97 && c <= 122)) {
            letters = true;
        } else if (c >= 10000) {
            wide = true;
        } else if (c >= 48 && c <= 57) {
            digits = true;
        } else {
            // Inner blanks, punctuation and accented letters set no flag and are not counted: "ab
            // 12中" gives 5.
            continue;
        }
        ++count;
    }
    // Stays for a text with nothing countable, where count is 0. The combinations are tested from
    // the fullest down, as a test for letters alone would also accept mixed text.
    const char* label = "无";
    if (letters && wide && digits)
        label = "中英数混合";
    else if (letters && wide)
        label = "中英混合";
    else if (letters && digits)
        label = "英数混合";
    else if (letters)
        label = "英文";
    else if (wide && digits)
        label = "中数混合";
    else if (wide)
        label = "中文";
    else if (digits)
        label = "数字";
    return rt::Array::make({rt::Value(label), rt::Value(count)});
}

std::string StringProcess::changeStringLowerUpperCase(std::string_view s, std::string_view type) {
    return type == "upper" ? rt::toUpperCase(s) : rt::toLowerCase(s);
}

namespace {

// Drops the fraction; values out of the int range are held at its ends so that no text, however
// long, makes the conversion undefined.
int32_t truncToInt(double v) {
    // NaN would pass through the clamp unchanged, and converting it to an integer is undefined.
    if (std::isnan(v)) return 0;
    return int32_t(std::clamp(std::trunc(v), -2147483648.0, 2147483647.0));
}

}  // namespace

native::TextField& StringProcess::Text() {
    static native::TextField field;
    return field;
}

native::TextFormat& StringProcess::format() {
    static native::TextFormat f;
    return f;
}

int32_t StringProcess::setTextWidth(std::string_view str, int32_t Tsize) {
    native::TextFormat& f = format();
    f.size = Tsize;
    native::TextField& field = Text();
    field.setDefaultTextFormat(f);
    field.setText(str);
    return truncToInt(field.textWidth());
}

std::shared_ptr<native::BitmapData> StringProcess::setTexttoBitmapData(
    std::string_view s, int32_t Tsize, uint32_t Tcolor, bool bold, std::string_view font,
    bool Italic) {
    native::TextFormat& f = format();
    f.size = Tsize;
    f.color = Tcolor;
    f.bold = bold;
    f.font = std::string(font);
    f.italic = Italic;
    native::TextField& field = Text();
    field.setDefaultTextFormat(f);
    field.setText(s);
    // Widened only after measuring, and the bitmap takes its width from here: a text 83.2 wide
    // gives 84 + 10 = 94 pixels.
    field.setWidth(std::ceil(field.textWidth()) + 10);
    auto bitmap = std::make_shared<native::BitmapData>(truncToInt(field.fieldWidth()),
                                                       truncToInt(field.textHeight()), true, 0);
    field.drawInto(*bitmap);
    return bitmap;
}

std::string StringProcess::getRealName(std::string_view name) {
    // Broken UTF-8 reads as U+FFFD, as the runtime's text functions read it.
    const rt::WellFormedUtf8 text(name);
    // The view points into text, which must live as long as the scan.
    const std::string_view s = text.view();
    constexpr std::string_view kClose = "区]";
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        if (s[i] == '[') {
            // Zero digits are accepted too, so "[区]" is removed as well.
            size_t j = i + 1;
            while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j;
            // At the end of the text substr gives an empty view, so an unclosed "[12" fails the
            // comparison and is kept.
            if (s.substr(j, kClose.size()) == kClose) {
                i = j + kClose.size();
                continue;
            }
        }
        // Without a match only the bracket is copied and the scan resumes right after it, so
        // "[[12区]Bob" becomes "[Bob".
        out += s[i++];
    }
    return out;
}

}  // namespace starling::utils
