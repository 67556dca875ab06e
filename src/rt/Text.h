// Text operations of the runtime over UTF-8 strings.
//
// Text is held as UTF-8, but every position and length the game sees counts UTF-16 code units
// ("characters"): a character outside the Basic Multilingual Plane counts two. The functions
// here are named as the runtime's string methods and follow their rules for clamping, negative
// positions and missing matches.
//
// Input may hold invalid UTF-8 (it comes from data). Each ill-formed unit -- a maximal part of a
// sequence that cannot be completed -- reads as one U+FFFD, and every text these functions make
// is well-formed. A UTF-16 unit that ends up alone (half of a pair cut by a position, or a lone
// surrogate code) becomes U+FFFD as well. Nothing ever reads outside the given bytes.
//
// Positions are taken as double, as the runtime's numbers: NaN counts as 0, fractions truncate
// toward zero, and any value is clamped before use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// The default end position of the runtime's string methods.
inline constexpr double kMaxTextIndex = 2147483647.0;

// ---- UTF-8 and UTF-16 ------------------------------------------------------------------------

bool isAscii(std::string_view s) noexcept;
// The length of the leading run of ASCII bytes of s, looking at most at `limit` bytes.
std::size_t asciiPrefix(std::string_view s, std::size_t limit = std::string_view::npos) noexcept;
bool isValidUtf8(std::string_view s) noexcept;
// The text with each ill-formed unit replaced by U+FFFD.
std::string toWellFormed(std::string_view s);

// A text as well-formed UTF-8: the given bytes themselves when they are well-formed, else a
// repaired copy (toWellFormed) held inside. It refers to the given bytes, which must outlive it.
class WellFormedUtf8 {
public:
    explicit WellFormedUtf8(std::string_view s);
    WellFormedUtf8(const WellFormedUtf8&) = delete;
    WellFormedUtf8& operator=(const WellFormedUtf8&) = delete;

    std::string_view view() const noexcept { return view_; }
    // The same bytes, as unsigned bytes.
    const std::uint8_t* data() const noexcept {
        return reinterpret_cast<const std::uint8_t*>(view_.data());
    }
    std::size_t size() const noexcept { return view_.size(); }

private:
    std::string own_;
    std::string_view view_;
};

// Reads the code point at byte `pos` and moves `pos` past it (by at least one byte). An ill-formed
// unit gives U+FFFD. `pos` must be below s.size().
char32_t decodeUtf8(std::string_view s, std::size_t& pos) noexcept;
// Appends the UTF-8 form of `cp`; surrogates and values above U+10FFFF append U+FFFD.
void appendUtf8(std::string& out, char32_t cp);

std::u16string toUtf16(std::string_view s);
// Pairs of surrogates join; a lone surrogate becomes U+FFFD.
std::string fromUtf16(std::u16string_view s);

// Length in UTF-16 units.
std::size_t utf16Length(std::string_view s) noexcept;
// Byte offset of the code point holding UTF-16 unit `index` (for the second unit of a pair, the
// start of the pair); s.size() when index >= utf16Length(s).
std::size_t utf16IndexToByte(std::string_view s, std::size_t index) noexcept;
// Number of UTF-16 units of the code points that start before byte `byte` (clamped to s.size()).
std::size_t byteToUtf16Index(std::string_view s, std::size_t byte) noexcept;

// The runtime's white space: tab, LF, VT, FF, CR, space, U+00A0, U+1680, U+2000-U+200A, U+2028,
// U+2029, U+202F, U+205F, U+3000 and U+FEFF.
bool isWhiteSpace(char32_t cp) noexcept;

// ---- Character operations ---------------------------------------------------------------------

int length(std::string_view s) noexcept;
// The character at `index` as a text, or "" out of range.
std::string charAt(std::string_view s, double index = 0);
// The UTF-16 unit at `index`, or NaN out of range.
double charCodeAt(std::string_view s, double index = 0) noexcept;
// The same as an integer, -1 out of range.
int codeUnitAt(std::string_view s, double index) noexcept;

// Text made of UTF-16 units (each taken modulo 2^16, as the runtime does).
std::string fromCharCodes(std::span<const double> codes);
template <class... Codes>
std::string fromCharCode(Codes... codes) {
    const double list[] = {static_cast<double>(codes)..., 0.0};
    return fromCharCodes(std::span<const double>(list, sizeof...(Codes)));
}

// `len` characters from `start`; a negative start counts from the end.
std::string substr(std::string_view s, double start = 0, double len = kMaxTextIndex);
// Characters from a to b, both clamped to [0, length]; swapped when a > b.
std::string substring(std::string_view s, double a = 0, double b = kMaxTextIndex);
// Characters from a to b; negative positions count from the end; "" when a >= b.
std::string slice(std::string_view s, double a = 0, double b = kMaxTextIndex);

// Position of the first occurrence at or after `from`, or -1.
int indexOf(std::string_view s, std::string_view needle, double from = 0);
// Position of the last occurrence at or before `from` (NaN meaning the end), or -1.
int lastIndexOf(std::string_view s, std::string_view needle, double from = kMaxTextIndex);

// Fields between the occurrences of `sep`, empty fields kept. An empty separator gives one field
// per character ("" then gives none); an empty text gives [""] for any other separator.
std::vector<std::string> split(std::string_view s, std::string_view sep);

// Replaces the first occurrence of `literal`. `with` may hold the replacement codes $$, $& (the
// occurrence), $` (the text before it) and $' (the text after it); other text stays as written.
std::string replace(std::string_view s, std::string_view literal, std::string_view with);
// Replaces every occurrence, with `with` taken literally: the same as joining split(s, literal)
// with `with`, except that an empty `literal` puts `with` between code points.
std::string replaceAll(std::string_view s, std::string_view literal, std::string_view with);

// Appends `with` for one match of `subject`, expanding $$ $& $` $' and $1-$99. `ranges` holds
// byte offset pairs (begin, end): the match first, then each capture; an unset capture has
// begin == npos. A code naming a capture that does not exist stays as written.
void appendReplacement(std::string& out, std::string_view with, std::string_view subject,
                       std::span<const std::size_t> ranges);

// Unicode simple case mapping for Latin, Latin-1, Latin Extended-A, Greek, Cyrillic and the
// full-width Latin letters; every other character stays. The length in characters is kept.
std::string toUpperCase(std::string_view s);
std::string toLowerCase(std::string_view s);
char32_t toUpperChar(char32_t cp) noexcept;
char32_t toLowerChar(char32_t cp) noexcept;

// Removes white space (isWhiteSpace) from both ends.
std::string trim(std::string_view s);

// ---- Escaping ---------------------------------------------------------------------------------

// The value of a hex digit (0-9, a-f, A-F), or -1 for any other character.
int hexDigitValue(char c) noexcept;
// Whether two texts are equal when ASCII letters are compared without case (names, headers).
bool equalsIgnoreAsciiCase(std::string_view a, std::string_view b) noexcept;

// Percent-encodes bytes as they are: ASCII letters and digits and the characters of `keep` stay,
// every other byte becomes %XX with upper-case hex digits.
std::string percentEncode(std::string_view bytes, std::string_view keep);

// Letters, digits and @*_+-./ stay; other units below 0x100 become %XX, the rest %uXXXX.
std::string escape(std::string_view s);
// Reverses escape; a '%' that starts no valid code stays as it is.
std::string unescape(std::string_view s);
// Percent-encodes the UTF-8 bytes of every character outside A-Z a-z 0-9 - _ . ! ~ * ' ( ).
std::string encodeURIComponent(std::string_view s);
// As encodeURIComponent, but also keeps ; / ? : @ & = + $ , #.
std::string encodeURI(std::string_view s);
// Decode percent codes of UTF-8 sequences; malformed input throws URIError 1052. decodeURI keeps
// the codes of ; / ? : @ & = + $ , # as they are.
std::string decodeURIComponent(std::string_view s);
std::string decodeURI(std::string_view s);

}  // namespace rt
