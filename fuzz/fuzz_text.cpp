// Text operations on data: the first two bytes give positions, the rest is the text. Every result
// must be well-formed UTF-8 and the round trips must hold.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "rt/Error.h"
#include "rt/Text.h"

namespace {

// The default argument is evaluated where check is called, so the printed line is the caller's.
// Calls made through wellFormed all report the line inside wellFormed.
void check(bool ok, int line = __builtin_LINE()) {
    if (!ok) { std::fprintf(stderr, "check failed at line %d\n", line); std::abort(); }
}

void wellFormed(const std::string& s) { check(rt::isValidUtf8(s)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // The signed cast gives positions from -128 to 127, so byte 0xFE becomes -2 and negative
    // arguments are exercised too.
    const double a = static_cast<int8_t>(data[0]);
    const double b = static_cast<int8_t>(data[1]);
    const std::string_view s(reinterpret_cast<const char*>(data + 2), size - 2);
    const std::string clean = rt::toWellFormed(s);
    const int length = rt::length(s);
    check(rt::length(clean) == length);
    check(rt::toUtf16(s).size() == static_cast<std::size_t>(length));
    check(rt::fromUtf16(rt::toUtf16(s)) == clean);

    wellFormed(rt::charAt(s, a));
    const int unit = rt::codeUnitAt(s, a);
    check(unit >= -1 && unit <= 0xFFFF);
    const std::string part = rt::substr(s, a, b);
    wellFormed(part);
    check(rt::length(part) <= length);
    wellFormed(rt::substring(s, a, b));
    wellFormed(rt::slice(s, a, b));

    // A piece of the text cut at code point starts, so it must be found.
    const std::size_t from = a < 0 ? 0 : static_cast<std::size_t>(a);
    const std::size_t nb = rt::utf16IndexToByte(clean, from);
    // The needle spans up to three UTF-16 units: a = 2 takes units 2 to 4. Both offsets are
    // measured in clean because it is the string being cut; repair can shift byte positions. An
    // index past the end must map to at most clean.size(), or substr throws.
    const std::string needle = clean.substr(nb, rt::utf16IndexToByte(clean, from + 3) - nb);
    const int first = rt::indexOf(s, needle);
    check(first >= 0 && first <= length);
    const int last = rt::lastIndexOf(s, needle);
    // An empty needle is possible, so a match at length itself is accepted.
    check(last >= first && last <= length);
    // Searching the text as it is gives the positions of searching its repaired form.
    check(rt::indexOf(s, needle, b) == rt::indexOf(clean, needle, b));
    check(rt::lastIndexOf(s, needle, b) == rt::lastIndexOf(clean, needle, b));
    // These bytes are U+FFFD, the replacement character, so a search of s must also find
    // characters that exist only after repair.
    check(rt::indexOf(s, "\xEF\xBF\xBD", a) == rt::indexOf(clean, "\xEF\xBF\xBD", a));

    for (const std::string& f : rt::split(s, needle)) wellFormed(f);
    for (const std::string& f : rt::split(s, "")) wellFormed(f);
    // ECMAScript gives these sequences meaning in replacement text: the match, the text before it,
    // the text after it and a capture group.
    wellFormed(rt::replace(s, needle, "$&$`$'$1"));
    wellFormed(rt::replaceAll(s, needle, "x"));

    const std::string upper = rt::toUpperCase(s);
    // Case mapping must keep the UTF-16 length; turning "ß" into "SS" would give 2 for 1 and
    // abort.
    check(rt::length(upper) == length);
    check(rt::length(rt::toLowerCase(s)) == length);
    wellFormed(rt::trim(s));

    check(rt::unescape(rt::escape(s)) == clean);
    wellFormed(rt::unescape(s));
    // The result is compared with clean, since malformed bytes in s cannot come back unchanged.
    check(rt::decodeURIComponent(rt::encodeURIComponent(s)) == clean);
    check(rt::decodeURI(rt::encodeURI(s)) == clean);
    try {
        wellFormed(rt::decodeURIComponent(s));
    } catch (const rt::URIError&) {
    }
    try {
        wellFormed(rt::decodeURI(s));
    } catch (const rt::URIError&) {
    }
    // The loop includes offsets inside multi-byte characters and the end offset s.size().
    for (std::size_t i = 0; i <= s.size(); ++i) {
        const std::size_t u = rt::byteToUtf16Index(s, i);
        check(u <= static_cast<std::size_t>(length));
        check(rt::utf16IndexToByte(s, u) <= s.size());
    }
    return 0;
}
