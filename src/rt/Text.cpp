/*
 * Implements string operations whose positions are UTF-16 units on text stored as UTF-8. Nearly
 * everything rests on one decoder, which turns each ill-formed unit into U+FFFD and always
 * advances, and on locate and unitsBefore, which convert between unit and byte positions. Numeric
 * arguments arrive as doubles and are truncated and clamped before they become sizes. Functions
 * that search or cut by bytes first repair their input or show that the bytes can be used as they
 * are. An ASCII prefix, where a byte is a unit, is skipped quickly. No state is kept between
 * calls.
 */
#include "rt/Text.h"
#include "rt/TextReplace.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "rt/Error.h"

namespace rt {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr std::size_t npos = std::string_view::npos;

const unsigned char* bytes(std::string_view s) noexcept {
    return reinterpret_cast<const unsigned char*>(s.data());
}

}  // namespace

// Eight bytes at a time where possible.

std::size_t asciiPrefix(std::string_view s, std::size_t limit) noexcept {
    // The default-sized limit may exceed the text, so the smaller of the two bounds all reads
    // below.
    const std::size_t n = std::min(s.size(), limit);
    const unsigned char* p = bytes(s);
    std::size_t i = 0;
    while (i + 8 <= n) {
        std::uint64_t w;
        // memcpy reads the word without needing p + i to be aligned. The mask tests the top bit of
        // all eight bytes at once, so byte order does not matter.
        std::memcpy(&w, p + i, 8);
        // Some byte of this word is not ASCII; the byte loop below finds which one, so the result
        // is exact and not rounded down to a multiple of eight.
        if (w & 0x8080808080808080ull) break;
        i += 8;
    }
    while (i < n && p[i] < 0x80) ++i;
    return i;
}

namespace {

// The decoder behind decodeUtf8, inlined into the loops of this file.
inline char32_t decodeAt(std::string_view s, std::size_t& pos) noexcept {
    // Requires pos < s.size(), since the first byte is read unchecked. Each path moves pos forward
    // by at least one byte, which is what ends the callers' loops.
    const unsigned char* p = bytes(s);
    const std::size_t n = s.size();
    const unsigned char b0 = p[pos];
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    int need;
    char32_t cp;
    // The range allowed for the next byte. Only the second byte of a sequence can have a narrower
    // range, set by the lead byte below; the loop restores 80..BF after it.
    unsigned char lo = 0x80;
    unsigned char hi = 0xBF;
    // C0 and C1 are left out because they could only start overlong forms of ASCII; they fall to
    // the last branch with stray continuation bytes and F5..FF.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 1;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 2;
        cp = b0 & 0x0F;
        if (b0 == 0xE0) lo = 0xA0;       // no overlong forms
        else if (b0 == 0xED) hi = 0x9F;  // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 3;
        cp = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;       // no overlong forms
        else if (b0 == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
    } else {
        ++pos;
        return kReplacement;
    }
    std::size_t i = pos + 1;
    for (int k = 0; k < need; ++k, ++i) {
        // The offending byte is not consumed, so it is decoded afresh next time: E2 82 41 gives
        // U+FFFD for the first two bytes and then 'A'.
        if (i >= n || p[i] < lo || p[i] > hi) {
            pos = i;  // the maximal part read so far is one ill-formed unit
            return kReplacement;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (p[i] & 0x3F);
        lo = 0x80;
        hi = 0xBF;
    }
    pos = i;
    return cp;
}

// Whether decodeUtf8 read an ill-formed unit from s[start, end) rather than a real U+FFFD, whose
// only form is EF BF BD (an ill-formed unit starting with EF is at most two bytes).
bool isBadUnit(std::string_view s, std::size_t start, std::size_t end, char32_t cp) noexcept {
    return cp == kReplacement && !(end - start == 3 && bytes(s)[start] == 0xEF);
}

// Ascii is kept apart from Valid because there byte offsets and UTF-16 indexes coincide. An empty
// text is Ascii.
enum class Form { Ascii, Valid, Invalid };

// Stops at the first ill-formed unit. A U+FFFD that is properly encoded in the text does not make
// it Invalid.
Form classify(std::string_view s) noexcept {
    std::size_t i = asciiPrefix(s);
    if (i == s.size()) return Form::Ascii;
    while (i < s.size()) {
        if (bytes(s)[i] < 0x80) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        const char32_t cp = decodeAt(s, i);
        if (isBadUnit(s, start, i, cp)) return Form::Invalid;
    }
    return Form::Valid;
}

// U+FFFD, and so an ill-formed unit, has width one. That keeps indexes the same before and after a
// repair.
int unitWidth(char32_t cp) noexcept { return cp >= 0x10000 ? 2 : 1; }

// Saturates at the largest int, so a huge length or index cannot turn negative and be taken for
// "not found".
int toInt(std::size_t v) noexcept {
    return v > static_cast<std::size_t>(std::numeric_limits<int>::max())
               ? std::numeric_limits<int>::max()
               : static_cast<int>(v);
}

// The runtime's ToInteger: NaN is 0, fractions truncate toward zero.
double toInteger(double v) noexcept { return std::isnan(v) ? 0.0 : std::trunc(v); }

// A non-negative integral double clamped into [0, hi] as a size.
std::size_t clampIndex(double v, std::size_t hi) noexcept {
    // Written as a negated test so that NaN also lands here, along with zero and negatives;
    // converting any of those below zero to a size would be undefined.
    if (!(v > 0)) return 0;
    if (v >= static_cast<double>(hi)) return hi;
    return static_cast<std::size_t>(v);
}

// A position of the runtime's slice family: negative counts from the end.
std::size_t relativeIndex(double v, std::size_t len) noexcept {
    const double d = toInteger(v);
    // For a length of 10, -3 gives 7 and -20 gives -10, which is clamped to 0.
    if (d < 0) return clampIndex(static_cast<double>(len) + d, len);
    return clampIndex(d, len);
}

// A position far beyond any text, for clamping without knowing the length.
constexpr std::size_t kFar = std::size_t{1} << 52;

// The pair describes one code point boundary in both measures. When the unit asked for is the
// second half of a pair, unit is one less than the index, and callers compare the two to notice
// it.
struct Location {
    std::size_t byte;  // start of the code point holding the unit, or s.size()
    std::size_t unit;  // UTF-16 index at which that code point starts, or the length
};

// For "a", U+1F600, "b" the pair holds units 1 and 2 and starts at byte 1: index 2 gives {1, 1},
// index 3 gives {5, 3}, and index 9 gives the end, {6, 4}.
Location locate(std::string_view s, std::size_t index) noexcept {
    // Looking one byte past the index is enough to settle it when all is ASCII up to there, so a
    // small index in a long text stays cheap. npos is passed on unchanged because adding one would
    // wrap to zero.
    std::size_t i = asciiPrefix(s, index == npos ? npos : index + 1);
    if (index < i) return {index, index};
    std::size_t u = i;
    while (i < s.size()) {
        const std::size_t start = i;
        const int w = unitWidth(decodeAt(s, i));
        if (u + static_cast<std::size_t>(w) > index) return {start, u};
        u += static_cast<std::size_t>(w);
    }
    return {s.size(), u};
}

// UTF-16 units of the code points that start before `byte`.
std::size_t unitsBefore(std::string_view s, std::size_t byte) noexcept {
    // A byte inside a sequence counts the whole character, since that character starts before it.
    byte = std::min(byte, s.size());
    std::size_t i = asciiPrefix(s, byte);
    std::size_t units = i;
    while (i < byte) units += static_cast<std::size_t>(unitWidth(decodeAt(s, i)));
    return units;
}

// A well-formed needle without U+FFFD can only match whole, well-formed characters of any text:
// it starts with a lead byte and holds complete sequences. So the search runs on the bytes as
// they are; only a needle holding U+FFFD (which also stands for bad units) needs repaired texts.
bool needsRepairForSearch(std::string_view needle) noexcept {
    return needle.find("\xEF\xBF\xBD") != npos || classify(needle) == Form::Invalid;
}

// Finds the first match at or after unit `from`, searching bytes and converting the hit back to
// units. The needle must be well-formed and, unless the haystack was repaired too, free of U+FFFD;
// searchRepaired sees to that.
int indexOfIn(std::string_view hay, std::string_view needle, double from) {
    const std::size_t start = clampIndex(toInteger(from), kFar);
    const Location loc = locate(hay, start);
    // At or past the end only the empty needle matches, and it does so at the text's length, not
    // at the larger index asked for.
    if (loc.byte >= hay.size()) return needle.empty() ? toInt(loc.unit) : -1;
    if (needle.empty()) return toInt(start);
    std::size_t byte = loc.byte;
    std::size_t unit = loc.unit;
    if (unit < start) {  // inside a pair: a match can only begin after it
        // With U+1F600 between "a" and "b" and start 2, this moves from byte 1, unit 1 to byte 5,
        // unit 3.
        decodeAt(hay, byte);
        unit += 2;
    }
    const std::size_t pos = hay.find(needle, byte);
    if (pos == npos) return -1;
    // Counting resumes from the known boundary, so the part before `from` is not decoded a second
    // time.
    return toInt(unit + unitsBefore(hay.substr(byte), pos - byte));
}

// Finds the last match that starts at or before unit `from`. It has the same needs of its needle
// as indexOfIn.
int lastIndexOfIn(std::string_view hay, std::string_view needle, double from) {
    // NaN means no limit here, so the search starts from the end; toInteger would make it 0 and
    // look at the start alone.
    const double d = std::isnan(from) ? std::numeric_limits<double>::infinity() : std::trunc(from);
    // In ASCII text units are bytes, so both conversions can be skipped.
    if (isAscii(hay)) {
        const std::size_t pos = hay.rfind(needle, clampIndex(d, hay.size()));
        return pos == npos ? -1 : toInt(pos);
    }
    const std::size_t start = clampIndex(d, utf16Length(hay));
    if (needle.empty()) return toInt(start);
    // An index inside a pair becomes the pair's first byte, so a match that starts with that pair
    // is still found.
    const std::size_t pos = hay.rfind(needle, locate(hay, start).byte);
    if (pos == npos) return -1;
    return toInt(unitsBefore(hay, pos));
}

// Runs a search on the texts as they are, or on repaired copies where the needle needs them.
int searchRepaired(int (*search)(std::string_view, std::string_view, double), std::string_view hay,
                   std::string_view needle, double from) {
    if (!needsRepairForSearch(needle)) return search(hay, needle, from);
    // The index found in the repaired copies is right for the original too: each bad unit counts
    // as one UTF-16 unit, and so does the U+FFFD that takes its place. The temporary strings live
    // until the search returns.
    return search(toWellFormed(hay), toWellFormed(needle), from);
}

// Appends the UTF-16 form of a code point: a pair of surrogates above U+FFFF.
void appendUtf16(std::u16string& out, char32_t cp) {
    if (cp >= 0x10000) {
        // U+1F600 less 0x10000 is 0xF600, whose upper bits give D83D and whose low ten bits give
        // DE00. The low half needs no subtraction, because 0x10000 does not touch those ten bits.
        out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
        out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
        out += static_cast<char16_t>(cp);
    }
}

void appendReplacementChar(std::string& out) { out += "\xEF\xBF\xBD"; }

// Appends UTF-16 units [a, b) of s, well-formed, with a cut half of a pair as U+FFFD.
void appendUnits(std::string& out, std::string_view s, std::size_t a, std::size_t b) {
    if (a >= b) return;
    // When a is the second half of a pair, the walk starts at the whole pair, with u one below a;
    // the `half` test then sees it.
    const Location loc = locate(s, a);
    std::size_t i = loc.byte;
    std::size_t u = loc.unit;
    // Bytes from run up to the current character are good but not yet copied; they are appended in
    // one piece when something must be replaced, and at the end.
    std::size_t run = i;
    while (u < b && i < s.size()) {
        const std::size_t start = i;
        const char32_t cp = decodeAt(s, i);
        const int w = unitWidth(cp);
        // A pair occupies u and u + 1, so it is whole only if u >= a and u + 2 <= b. For the range
        // [1, 2) over a pair at units 1 and 2, the second condition fails and one U+FFFD is
        // written.
        const bool half = w == 2 && (u < a || u + 1 >= b);
        const bool bad = isBadUnit(s, start, i, cp);
        if (half || bad) {
            out.append(s.substr(run, start - run));
            appendReplacementChar(out);
            run = i;
        }
        u += static_cast<std::size_t>(w);
    }
    out.append(s.substr(run, i - run));
}

// Requires b to be at most a position that may lie past the end; the slow path stops at the end of
// the text. An empty or reversed range gives an empty string.
std::string unitRange(std::string_view s, std::size_t a, std::size_t b) {
    std::string out;
    // If the first b bytes are ASCII, units and bytes agree up to b and the range can be copied
    // directly, whatever follows it.
    if (a < b && asciiPrefix(s, b) >= b) {
        out.assign(s.substr(a, b - a));
        return out;
    }
    appendUnits(out, s, a, b);
    return out;
}

std::uint16_t toUint16(double v) noexcept {
    if (!std::isfinite(v)) return 0;
    // Reduces modulo 65536 while still a double, since a large value would not fit an integer
    // type. 65601 gives 65.
    double m = std::fmod(std::trunc(v), 65536.0);
    // fmod keeps the sign of its first argument, so -1 stays -1 here and becomes 65535.
    if (m < 0) m += 65536.0;
    return static_cast<std::uint16_t>(m);
}

// ---- Case tables ------------------------------------------------------------------------------

// Runs of the simple case mapping: characters lo, lo + step, ... up to hi map to c + delta.
struct CaseRun {
    char32_t lo;
    char32_t hi;
    int delta;
    int step;
};

// The runs must stay sorted by lo and must not overlap, because mapCase does a binary search and
// looks at a single run.
constexpr CaseRun kUpperRuns[] = {
    {0x00B5, 0x00B5, 743, 1},  {0x00E0, 0x00F6, -32, 1}, {0x00F8, 0x00FE, -32, 1},
    {0x00FF, 0x00FF, 121, 1},  {0x0101, 0x012F, -1, 2},  {0x0131, 0x0131, -232, 1},
    {0x0133, 0x0137, -1, 2},   {0x013A, 0x0148, -1, 2},  {0x014B, 0x0177, -1, 2},
    {0x017A, 0x017E, -1, 2},   {0x017F, 0x017F, -300, 1}, {0x0371, 0x0373, -1, 2},
    {0x0377, 0x0377, -1, 1},   {0x037B, 0x037D, 130, 1}, {0x03AC, 0x03AC, -38, 1},
    {0x03AD, 0x03AF, -37, 1},  {0x03B1, 0x03C1, -32, 1}, {0x03C2, 0x03C2, -31, 1},
    {0x03C3, 0x03CB, -32, 1},  {0x03CC, 0x03CC, -64, 1}, {0x03CD, 0x03CE, -63, 1},
    {0x03D0, 0x03D0, -62, 1},  {0x03D1, 0x03D1, -57, 1}, {0x03D5, 0x03D5, -47, 1},
    {0x03D6, 0x03D6, -54, 1},  {0x03D7, 0x03D7, -8, 1},  {0x03D9, 0x03EF, -1, 2},
    {0x03F0, 0x03F0, -86, 1},  {0x03F1, 0x03F1, -80, 1}, {0x03F2, 0x03F2, 7, 1},
    {0x03F3, 0x03F3, -116, 1}, {0x03F5, 0x03F5, -96, 1}, {0x03F8, 0x03F8, -1, 1},
    {0x03FB, 0x03FB, -1, 1},   {0x0430, 0x044F, -32, 1}, {0x0450, 0x045F, -80, 1},
    {0x0461, 0x0481, -1, 2},   {0x048B, 0x04BF, -1, 2},  {0x04C2, 0x04CE, -1, 2},
    {0x04CF, 0x04CF, -15, 1},  {0x04D1, 0x052F, -1, 2},  {0xFF41, 0xFF5A, -32, 1},
};

// Same ordering rule as the table above. The two are not inverses: U+00B5 goes up to U+039C, which
// comes down to U+03BC.
constexpr CaseRun kLowerRuns[] = {
    {0x00C0, 0x00D6, 32, 1},  {0x00D8, 0x00DE, 32, 1},  {0x0100, 0x012E, 1, 2},
    {0x0130, 0x0130, -199, 1}, {0x0132, 0x0136, 1, 2},  {0x0139, 0x0147, 1, 2},
    {0x014A, 0x0176, 1, 2},   {0x0178, 0x0178, -121, 1}, {0x0179, 0x017D, 1, 2},
    {0x0370, 0x0372, 1, 2},   {0x0376, 0x0376, 1, 1},   {0x037F, 0x037F, 116, 1},
    {0x0386, 0x0386, 38, 1},  {0x0388, 0x038A, 37, 1},  {0x038C, 0x038C, 64, 1},
    {0x038E, 0x038F, 63, 1},  {0x0391, 0x03A1, 32, 1},  {0x03A3, 0x03AB, 32, 1},
    {0x03CF, 0x03CF, 8, 1},   {0x03D8, 0x03EE, 1, 2},   {0x03F4, 0x03F4, -60, 1},
    {0x03F7, 0x03F7, 1, 1},   {0x03F9, 0x03F9, -7, 1},  {0x03FA, 0x03FA, 1, 1},
    {0x03FD, 0x03FF, -130, 1}, {0x0400, 0x040F, 80, 1}, {0x0410, 0x042F, 32, 1},
    {0x0460, 0x0480, 1, 2},   {0x048A, 0x04BE, 1, 2},   {0x04C0, 0x04C0, 15, 1},
    {0x04C1, 0x04CD, 1, 2},   {0x04D0, 0x052E, 1, 2},   {0xFF21, 0xFF3A, 32, 1},
};

template <std::size_t N>
char32_t mapCase(const CaseRun (&runs)[N], char32_t cp) noexcept {
    // Besides being a quick way out, this makes sure that upper_bound does not return the first
    // run, so the decrement below stays inside the table.
    if (cp < runs[0].lo || cp > runs[N - 1].hi) return cp;
    const CaseRun* it = std::upper_bound(std::begin(runs), std::end(runs), cp,
                                         [](char32_t c, const CaseRun& r) { return c < r.lo; });
    --it;  // the last run starting at or before cp; exists because cp >= runs[0].lo
    // cp may fall in a gap between runs or between the steps of one. U+0102 lies in the run
    // 0x0101..0x012F but is one off its step, so it is already upper case and is returned as it
    // is.
    if (cp > it->hi || (cp - it->lo) % static_cast<char32_t>(it->step) != 0) return cp;
    return static_cast<char32_t>(static_cast<int>(cp) + it->delta);
}

// Maps one character to one character, so a mapping that would need two, such as that of U+00DF,
// leaves it alone. Ill-formed units come out as U+FFFD.
template <class AsciiMap, class CharMap>
std::string mapText(std::string_view s, AsciiMap ascii, CharMap map) {
    std::string out;
    // Only a first guess: a mapped character may take more or fewer bytes than its source.
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char b = bytes(s)[i];
        if (b < 0x80) {
            out += static_cast<char>(ascii(b));
            ++i;
            continue;
        }
        appendUtf8(out, map(decodeAt(s, i)));
    }
    return out;
}

// ---- Escaping helpers -------------------------------------------------------------------------

constexpr char kHexDigits[] = "0123456789ABCDEF";

void appendPercent(std::string& out, unsigned v) {
    out += '%';
    out += kHexDigits[(v >> 4) & 0xF];
    out += kHexDigits[v & 0xF];
}

// Whether percent-encoding keeps the character: an ASCII letter or digit, or one of `keep`.
bool isKept(char32_t c, std::string_view keep) noexcept {
    // Must come before the find: the cast to char would cut a larger code point down to some
    // unrelated byte.
    if (c >= 0x80) return false;
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           keep.find(static_cast<char>(c)) != npos;
}

std::string encodeUri(std::string_view text, std::string_view keep) {
    // Ill-formed input does not fail here; a bad unit is encoded as %EF%BF%BD. The temporary
    // holding the repaired text lives until percentEncode has returned.
    return percentEncode(WellFormedUtf8(text).view(), keep);
}

[[noreturn]] void throwBadUri(const char* function) {
    std::string text = "Invalid URI passed to ";
    text += function;
    text += " function.";
    throw runtimeError<URIError>(errid::InvalidURI, text);
}

// Reads the byte of a "%XX" code at s[k], or -1.
int percentByte(std::string_view s, std::size_t k) noexcept {
    // The size is tested first because s.size() - 3 would wrap for shorter texts.
    if (s.size() < 3 || k > s.size() - 3 || s[k] != '%') return -1;
    const int hi = hexDigitValue(s[k + 1]);
    const int lo = hexDigitValue(s[k + 2]);
    if (hi < 0 || lo < 0) return -1;
    return hi * 16 + lo;
}

// Decodes percent codes strictly: a malformed code, or codes that do not form valid UTF-8, throw
// the URIError naming `function`. Codes for the characters in `reserved` are left encoded.
std::string decodeUri(std::string_view text, std::string_view reserved, const char* function) {
    // wf may own the repaired text that s points into, so it has to outlive the loop.
    WellFormedUtf8 wf(text);
    const std::string_view s = wf.view();
    std::string out;
    out.reserve(s.size());
    std::size_t k = 0;
    while (k < s.size()) {
        if (s[k] != '%') {
            out += s[k++];
            continue;
        }
        const std::size_t start = k;
        const int b0 = percentByte(s, k);
        if (b0 < 0) throwBadUri(function);
        k += 3;
        if (b0 < 0x80) {
            if (reserved.find(static_cast<char>(b0)) != npos)
                out.append(s.substr(start, 3));
            else
                out += static_cast<char>(b0);
            continue;
        }
        // The number of leading one bits in the first byte is the length of the sequence: E2 is
        // 1110 0010, so n is 3. One leading bit marks a continuation byte, which cannot start a
        // character.
        int n = 0;
        while (n < 8 && (b0 & (0x80 >> n))) ++n;
        if (n == 1 || n > 4) throwBadUri(function);
        char seq[4] = {static_cast<char>(b0), 0, 0, 0};
        for (int j = 1; j < n; ++j) {
            const int b = percentByte(s, k);
            // A missing code, an ordinary character or a byte outside 80..BF all end the sequence
            // too early.
            if (b < 0 || (b & 0xC0) != 0x80) throwBadUri(function);
            seq[j] = static_cast<char>(b);
            k += 3;
        }
        const std::string_view cp(seq, static_cast<std::size_t>(n));
        // The bit patterns alone let through overlong forms, surrogates and values above U+10FFFF,
        // for example %C0%80; the decoder's tighter ranges reject them.
        if (classify(cp) != Form::Valid) throwBadUri(function);
        out.append(cp);
    }
    return out;
}

}  // namespace

// ---- UTF-8 and UTF-16 -------------------------------------------------------------------------

bool isAscii(std::string_view s) noexcept { return asciiPrefix(s) == s.size(); }

// Plain ASCII and empty text count as valid.
bool isValidUtf8(std::string_view s) noexcept { return classify(s) != Form::Invalid; }

// Copies only when a repair is needed. Otherwise view_ still points at the caller's bytes, which
// must then outlive this object.
WellFormedUtf8::WellFormedUtf8(std::string_view s) : view_(s) {
    if (classify(s) == Form::Invalid) {
        own_ = toWellFormed(s);
        view_ = own_;
    }
}

// The caller must keep pos below s.size(); see decodeAt for how ill-formed input moves it.
char32_t decodeUtf8(std::string_view s, std::size_t& pos) noexcept { return decodeAt(s, pos); }

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // UTF-8 has no form for surrogates. The replacement is itself a three-byte character, so
        // the lines below encode it correctly.
        if (cp >= 0xD800 && cp <= 0xDFFF) cp = kReplacement;
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp <= 0x10FFFF) {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        appendReplacementChar(out);
    }
}

// Replaces each ill-formed unit by U+FFFD and keeps all other bytes, so the UTF-16 length and all
// unit indexes are unchanged although the byte length may grow.
std::string toWellFormed(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    std::size_t run = 0;
    while (i < s.size()) {
        if (bytes(s)[i] < 0x80) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        const char32_t cp = decodeAt(s, i);
        if (isBadUnit(s, start, i, cp)) {
            out.append(s.substr(run, start - run));
            appendReplacementChar(out);
            run = i;
        }
    }
    out.append(s.substr(run));
    return out;
}

std::u16string toUtf16(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) appendUtf16(out, decodeAt(s, i));
    return out;
}

std::string fromUtf16(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char32_t u = s[i];
        // Joins a high half with the low half right after it: D83D DE00 gives 0x10000 + 0xF400 +
        // 0x200, which is U+1F600. The extra increment then skips the low half.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
            s[i + 1] <= 0xDFFF) {
            appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (s[i + 1] - 0xDC00));
            ++i;
        } else {
            appendUtf8(out, u);  // a lone surrogate appends U+FFFD
        }
    }
    return out;
}

std::size_t utf16Length(std::string_view s) noexcept {
    std::size_t i = asciiPrefix(s);
    std::size_t units = i;
    while (i < s.size()) units += static_cast<std::size_t>(unitWidth(decodeAt(s, i)));
    return units;
}

// An index in the middle of a pair gives the pair's first byte, and one past the end gives
// s.size().
std::size_t utf16IndexToByte(std::string_view s, std::size_t index) noexcept {
    return locate(s, index).byte;
}

std::size_t byteToUtf16Index(std::string_view s, std::size_t byte) noexcept {
    return unitsBefore(s, byte);
}

bool isWhiteSpace(char32_t c) noexcept {
    if (c < 0x80) return c == ' ' || (c >= 0x09 && c <= 0x0D);
    return c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
           c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

// ---- Character operations ---------------------------------------------------------------------

int length(std::string_view s) noexcept { return toInt(utf16Length(s)); }

// NaN reads as index 0 and so does -0.5, which truncates to zero. Either half of a pair comes back
// as U+FFFD, as a lone half has no UTF-8 form; codeUnitAt gives its real value.
std::string charAt(std::string_view s, double index) {
    const double d = toInteger(index);
    if (d < 0) return {};
    // The cap needs no knowledge of the length and still leaves room for at + 1.
    const std::size_t at = clampIndex(d, kFar);
    const Location loc = locate(s, at);
    if (loc.byte >= s.size()) return {};
    return unitRange(s, at, at + 1);
}

int codeUnitAt(std::string_view s, double index) noexcept {
    const double d = toInteger(index);
    if (d < 0) return -1;
    const std::size_t at = clampIndex(d, kFar);
    const Location loc = locate(s, at);
    if (loc.byte >= s.size()) return -1;
    std::size_t i = loc.byte;
    const char32_t cp = decodeAt(s, i);
    if (cp < 0x10000) return static_cast<int>(cp);
    // locate gives the start of the pair, so an index equal to loc.unit asks for the high half,
    // and otherwise for the low one.
    if (at == loc.unit) return static_cast<int>(0xD800 + ((cp - 0x10000) >> 10));
    return static_cast<int>(0xDC00 + (cp & 0x3FF));
}

double charCodeAt(std::string_view s, double index) noexcept {
    const int u = codeUnitAt(s, index);
    return u < 0 ? std::numeric_limits<double>::quiet_NaN() : u;
}

// Codes are gathered as UTF-16 before conversion so that two neighbouring halves, such as 0xD83D
// and 0xDE00, join into one character.
std::string fromCharCodes(std::span<const double> codes) {
    std::u16string units;
    units.reserve(codes.size());
    for (double c : codes) units += static_cast<char16_t>(toUint16(c));
    return fromUtf16(units);
}

std::string substr(std::string_view s, double start, double len) {
    const std::size_t total = utf16Length(s);
    const std::size_t a = relativeIndex(start, total);
    // The length is capped by what is left after a, so an infinite len takes the rest and a + n
    // cannot pass the end. substr("hello", -3, 2) has a = 2 and n = 2, giving "ll".
    const std::size_t n = clampIndex(toInteger(len), total - a);
    return unitRange(s, a, a + n);
}

std::string substring(std::string_view s, double a, double b) {
    const std::size_t total = utf16Length(s);
    std::size_t from = clampIndex(toInteger(a), total);
    std::size_t to = clampIndex(toInteger(b), total);
    // Reversed bounds are exchanged: substring("hello", 3, 1) is "el". Negative ones were already
    // clamped to 0, unlike in slice.
    if (from > to) std::swap(from, to);
    return unitRange(s, from, to);
}

std::string slice(std::string_view s, double a, double b) {
    const std::size_t total = utf16Length(s);
    const std::size_t from = relativeIndex(a, total);
    const std::size_t to = relativeIndex(b, total);
    // Bounds that cross give an empty text here and are not exchanged. slice("hello", -3, -1) runs
    // from 2 to 4, giving "ll".
    if (from >= to) return {};
    return unitRange(s, from, to);
}

int indexOf(std::string_view hay, std::string_view needle, double from) {
    return searchRepaired(indexOfIn, hay, needle, from);
}

int lastIndexOf(std::string_view hay, std::string_view needle, double from) {
    return searchRepaired(lastIndexOfIn, hay, needle, from);
}

std::vector<std::string> split(std::string_view text, std::string_view separator) {
    std::vector<std::string> out;
    // An empty separator yields one field per UTF-16 unit, and no field at all for an empty text;
    // a real separator yields at least one field even then.
    if (separator.empty()) {
        std::size_t i = 0;
        while (i < text.size()) {
            const std::size_t start = i;
            const char32_t cp = decodeAt(text, i);
            if (cp >= 0x10000) {  // each half of a pair is a field of its own
                out.emplace_back("\xEF\xBF\xBD");
                out.emplace_back("\xEF\xBF\xBD");
            } else if (isBadUnit(text, start, i, cp)) {
                out.emplace_back("\xEF\xBF\xBD");
            } else {
                out.emplace_back(text.substr(start, i - start));
            }
        }
        return out;
    }
    // Text and separator are both repaired, so a U+FFFD in the separator also matches ill-formed
    // units of the text.
    WellFormedUtf8 wt(text);
    WellFormedUtf8 ws(separator);
    const std::string_view s = wt.view();
    const std::string_view sep = ws.view();
    std::size_t begin = 0;
    for (;;) {
        const std::size_t pos = s.find(sep, begin);
        if (pos == npos) break;
        out.emplace_back(s.substr(begin, pos - begin));
        begin = pos + sep.size();
    }
    // What follows the last separator is a field too, possibly an empty one: "a," split at ","
    // gives "a" and "".
    out.emplace_back(s.substr(begin));
    return out;
}

namespace {

// Calls put with each piece of what `with` stands for at one match, in order: runs of literal
// text and the parts of the subject that the codes name.
template <class Put>
void forEachReplacementPiece(std::string_view with, std::string_view subject,
                             std::span<const std::size_t> ranges, Put&& put) {
    // ranges holds begin and end byte offsets in pairs, the whole match first and then the
    // captures. Without any pair no code is recognised and `with` is put as it stands.
    const std::size_t groups = ranges.size() / 2;
    auto putGroup = [&](std::size_t g) {
        if (g >= groups) return;
        const std::size_t b = ranges[2 * g];
        const std::size_t e = ranges[2 * g + 1];
        // A group that took no part in the match, marked by npos, puts nothing, though its code is
        // still consumed.
        if (b == npos || b > e || e > subject.size()) return;
        put(subject.substr(b, e - b));
    };
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const std::size_t captures = groups == 0 ? 0 : groups - 1;
    std::size_t literal = 0;  // where the run of literal text not yet put began
    auto flush = [&](std::size_t upTo) {
        if (upTo > literal) put(with.substr(literal, upTo - literal));
    };
    for (std::size_t i = 0; i < with.size(); ++i) {
        if (with[i] != '$' || i + 1 >= with.size() || groups == 0) continue;
        const char n = with[i + 1];
        // The match bounds are forced into the subject and into order, so the two substr calls
        // below cannot throw.
        const std::size_t mb = std::min(ranges[0], subject.size());
        const std::size_t me = std::min(std::max(ranges[1], mb), subject.size());
        std::size_t used = 0;  // characters of `with` the code takes, the '$' included
        if (n == '$') {
            // The literal run is put up to and including this '$', and the next run begins after
            // the second one, so "$$1" gives "$1" and not a capture.
            flush(i + 1);  // the first '$' stands for itself
            literal = i + 2;
            ++i;
            continue;
        } else if (n == '&') {
            flush(i);
            putGroup(0);
            used = 2;
        } else if (n == '`') {
            flush(i);
            put(subject.substr(0, mb));
            used = 2;
        } else if (n == '\'') {
            flush(i);
            put(subject.substr(me));
            used = 2;
        } else if (isDigit(n)) {
            const std::size_t one = static_cast<std::size_t>(n - '0');
            std::size_t group = 0;
            if (i + 2 < with.size() && isDigit(with[i + 2])) {
                const std::size_t two = one * 10 + static_cast<std::size_t>(with[i + 2] - '0');
                // Two digits win if such a capture exists. With 3 captures "$12" is capture 1
                // followed by "2"; with 12 it is capture 12. "$01" is capture 1.
                if (two >= 1 && two <= captures) {
                    group = two;
                    used = 3;
                }
            }
            if (used == 0 && one >= 1 && one <= captures) {
                group = one;
                used = 2;
            }
            if (used == 0) continue;  // no such capture: the code stays as written
            flush(i);
            putGroup(group);
        } else {
            continue;
        }
        literal = i + used;
        // The loop's own increment adds the last one, so scanning goes on right after the code.
        i += used - 1;
    }
    flush(with.size());
}

}  // namespace

void appendReplacement(std::string& out, std::string_view with, std::string_view subject,
                       std::span<const std::size_t> ranges) {
    forEachReplacementPiece(with, subject, ranges, [&](std::string_view piece) { out.append(piece); });
}

// Walks the same pieces as appendReplacement, so the two agree on the size; changes to the codes
// belong in the shared walker.
std::size_t replacementLength(std::string_view with, std::string_view subject,
                              std::span<const std::size_t> ranges) {
    std::size_t length = 0;
    forEachReplacementPiece(with, subject, ranges, [&](std::string_view piece) { length += piece.size(); });
    return length;
}

// Replaces the first match only and expands the '$' codes in `with`. An empty literal matches at
// the start, so the replacement goes in front.
std::string replace(std::string_view text, std::string_view literal, std::string_view with,
                    const std::function<void(std::size_t)>& beforeBuilding) {
    WellFormedUtf8 wt(text);
    WellFormedUtf8 wl(literal);
    WellFormedUtf8 ww(with);
    const std::string_view s = wt.view();
    const std::size_t pos = s.find(wl.view());
    // A single range means no captures, so "$1" stays as text. If nothing was found these values
    // are meaningless, and both uses of them below are behind a test of pos.
    const std::size_t ranges[2] = {pos, pos + wl.view().size()};
    if (beforeBuilding)
        beforeBuilding(pos == npos ? s.size() : s.size() - wl.view().size() + replacementLength(ww.view(), s, ranges));
    if (pos == npos) return std::string(s);
    std::string out(s.substr(0, pos));
    appendReplacement(out, ww.view(), s, ranges);
    out.append(s.substr(ranges[1]));
    return out;
}

std::string replace(std::string_view text, std::string_view literal, std::string_view with) {
    return replace(text, literal, with, nullptr);
}

std::string replaceAll(std::string_view text, std::string_view literal, std::string_view with) {
    WellFormedUtf8 wt(text);
    WellFormedUtf8 wl(literal);
    WellFormedUtf8 ww(with);
    const std::string_view s = wt.view();
    const std::string_view lit = wl.view();
    std::string out;
    // An empty literal matches between characters but not at the ends: "abc" with "-" gives
    // "a-b-c". Stepping by whole characters avoids cutting a sequence.
    if (lit.empty()) {
        std::size_t i = 0;
        while (i < s.size()) {
            if (i > 0) out.append(ww.view());
            const std::size_t start = i;
            decodeAt(s, i);
            out.append(s.substr(start, i - start));
        }
        return out;
    }
    std::size_t begin = 0;
    for (;;) {
        const std::size_t pos = s.find(lit, begin);
        if (pos == npos) break;
        out.append(s.substr(begin, pos - begin));
        // Inserted as it is: '$' codes have no meaning here, unlike in replace.
        out.append(ww.view());
        // The search goes on after the match in the source, so matches do not overlap and inserted
        // text is not searched again.
        begin = pos + lit.size();
    }
    out.append(s.substr(begin));
    return out;
}

char32_t toUpperChar(char32_t cp) noexcept {
    if (cp < 0x80) return (cp >= 'a' && cp <= 'z') ? cp - 32 : cp;
    return mapCase(kUpperRuns, cp);
}

char32_t toLowerChar(char32_t cp) noexcept {
    if (cp < 0x80) return (cp >= 'A' && cp <= 'Z') ? cp + 32 : cp;
    return mapCase(kLowerRuns, cp);
}

std::string toUpperCase(std::string_view s) {
    return mapText(
        s, [](unsigned char c) { return (c >= 'a' && c <= 'z') ? c - 32 : c; }, toUpperChar);
}

std::string toLowerCase(std::string_view s) {
    return mapText(
        s, [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }, toLowerChar);
}

std::string trim(std::string_view text) {
    WellFormedUtf8 wt(text);
    const std::string_view s = wt.view();
    std::size_t begin = npos;
    std::size_t end = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        const std::size_t start = i;
        // UTF-8 is decoded forwards, so one pass notes the first character that is not white space
        // and the end of the last one. White space in the middle stays, because end is moved past
        // it later.
        if (!isWhiteSpace(decodeAt(s, i))) {
            if (begin == npos) begin = start;
            end = i;
        }
    }
    if (begin == npos) return {};
    return std::string(s.substr(begin, end - begin));
}

// ---- Escaping ---------------------------------------------------------------------------------

bool equalsIgnoreAsciiCase(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

int hexDigitValue(char c) noexcept {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Works byte by byte, so a character outside ASCII becomes several codes: U+00E9 turns into
// %C3%A9.
std::string percentEncode(std::string_view bytes, std::string_view keep) {
    std::string out;
    out.reserve(bytes.size());
    for (unsigned char c : bytes) {
        if (isKept(c, keep))
            out += static_cast<char>(c);
        else
            appendPercent(out, c);
    }
    return out;
}

// Encodes characters and not UTF-8 bytes: U+00E9 gives %E9, U+20AC gives %u20AC, and U+1F600 gives
// its two halves, %uD83D%uDE00. '%' is not kept, so it becomes %25.
std::string escape(std::string_view s) {
    static constexpr std::string_view kKeep = "@*_+-./";
    std::string out;
    out.reserve(s.size());
    auto appendUnit = [&out](char32_t u) {
        out += "%u";
        out += kHexDigits[(u >> 12) & 0xF];
        out += kHexDigits[(u >> 8) & 0xF];
        out += kHexDigits[(u >> 4) & 0xF];
        out += kHexDigits[u & 0xF];
    };
    std::size_t i = 0;
    while (i < s.size()) {
        const char32_t cp = decodeAt(s, i);
        if (isKept(cp, kKeep)) {
            out += static_cast<char>(cp);
        } else if (cp < 0x100) {
            appendPercent(out, cp);
        } else if (cp < 0x10000) {
            appendUnit(cp);
        } else {
            appendUnit(0xD800 + ((cp - 0x10000) >> 10));
            appendUnit(0xDC00 + (cp & 0x3FF));
        }
    }
    return out;
}

// Never fails: a '%' that starts no complete code is kept as an ordinary character. The result is
// collected as UTF-16 so that two %u codes holding the halves of a pair join in fromUtf16.
std::string unescape(std::string_view s) {
    std::u16string units;
    units.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '%') {
            if (i + 6 <= s.size() && s[i + 1] == 'u') {
                int v = 0;
                bool ok = true;
                for (std::size_t k = i + 2; k < i + 6; ++k) {
                    const int h = hexDigitValue(s[k]);
                    ok = ok && h >= 0;
                    v = v * 16 + (h < 0 ? 0 : h);
                }
                if (ok) {
                    units += static_cast<char16_t>(v);
                    i += 6;
                    continue;
                }
            }
            if (i + 3 <= s.size()) {
                const int hi = hexDigitValue(s[i + 1]);
                const int lo = hexDigitValue(s[i + 2]);
                if (hi >= 0 && lo >= 0) {
                    // The value is a character and not a UTF-8 byte: %E9 alone is U+00E9, where
                    // decodeURIComponent would throw.
                    units += static_cast<char16_t>(hi * 16 + lo);
                    i += 3;
                    continue;
                }
            }
        }
        appendUtf16(units, decodeAt(s, i));
    }
    return fromUtf16(units);
}

std::string encodeURIComponent(std::string_view s) { return encodeUri(s, "-_.!~*'()"); }

// Keeps the characters that structure an address as well, so "a/b c" becomes "a/b%20c";
// encodeURIComponent would turn the slash into %2F.
std::string encodeURI(std::string_view s) { return encodeUri(s, "-_.!~*'();/?:@&=+$,#"); }

std::string decodeURIComponent(std::string_view s) {
    return decodeUri(s, "", "decodeURIComponent");
}

// The reserved set leaves the codes of separators encoded, so a "%2F" inside a path segment does
// not become a real slash.
std::string decodeURI(std::string_view s) { return decodeUri(s, ";/?:@&=+$,#", "decodeURI"); }

}  // namespace rt
