#include "rt/Convert.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <system_error>

#include "rt/Error.h"
#include "rt/Text.h"

namespace rt {

namespace {

constexpr double kTwo32 = 4294967296.0;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

bool isWhiteSpaceCodePoint(uint32_t cp) { return isWhiteSpace(static_cast<char32_t>(cp)); }

// Decodes the code point at text[i] (U+FFFD for an ill-formed unit); returns its byte length.
size_t decodeUtf8(std::string_view text, size_t i, uint32_t& cp) {
    size_t end = i;
    cp = rt::decodeUtf8(text, end);
    return end - i;
}

size_t skipWhiteSpace(std::string_view text, size_t i) {
    while (i < text.size()) {
        uint32_t cp;
        size_t n = decodeUtf8(text, i, cp);
        if (!isWhiteSpaceCodePoint(cp)) break;
        i += n;
    }
    return i;
}

bool plainAsciiByte(char c) { return c > 0x20 && c < 0x7F; }

std::string_view trimView(std::string_view text) {
    if (text.empty() || (plainAsciiByte(text.front()) && plainAsciiByte(text.back()))) return text;
    size_t b = skipWhiteSpace(text, 0);
    size_t e = text.size();
    // Trailing white space: step back over whole sequences.
    while (e > b) {
        size_t s = e - 1;
        while (s > b && (static_cast<unsigned char>(text[s]) & 0xC0) == 0x80) --s;
        uint32_t cp;
        size_t n = decodeUtf8(text, s, cp);
        if (s + n != e || !isWhiteSpaceCodePoint(cp)) break;
        e = s;
    }
    return text.substr(b, e - b);
}

int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return 99;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the decimal number at the start of s (no sign): digits, optional fraction, optional
// exponent. 0 when there is none. The exponent is taken only when it has digits.
size_t scanDecimal(std::string_view s) {
    size_t i = 0;
    size_t intDigits = 0, fracDigits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++intDigits;
    if (i < s.size() && s[i] == '.') {
        size_t j = i + 1;
        while (j < s.size() && isDigit(s[j])) ++j, ++fracDigits;
        if (intDigits == 0 && fracDigits == 0) return 0;
        i = j;
    }
    if (intDigits == 0 && fracDigits == 0) return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        size_t expStart = j;
        while (j < s.size() && isDigit(s[j])) ++j;
        if (j > expStart) i = j;
    }
    return i;
}

// The value of a decimal number already checked by scanDecimal (no sign).
double decimalValue(std::string_view s) {
    double v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    if (r.ec == std::errc()) return v;
    // Out of range: overflow or underflow. Decide by the decimal magnitude.
    long exp10 = 0;
    bool seenPoint = false, seenNonZero = false;
    long lead = 0;  // position of the first non-zero digit relative to the point
    long intCount = 0;
    size_t i = 0;
    for (; i < s.size() && s[i] != 'e' && s[i] != 'E'; ++i) {
        if (s[i] == '.') {
            seenPoint = true;
            continue;
        }
        if (!seenPoint) ++intCount;
        if (!seenNonZero && s[i] != '0') {
            seenNonZero = true;
            lead = seenPoint ? -(long)(i - intCount) : intCount;
        }
    }
    if (!seenNonZero) return 0;
    if (i < s.size()) {
        long e = 0;
        bool neg = false;
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) neg = s[j++] == '-';
        for (; j < s.size(); ++j) e = std::min<long>(e * 10 + (s[j] - '0'), 100000000L);
        exp10 = neg ? -e : e;
    }
    return lead + exp10 > 0 ? kInf : 0.0;
}

// Accumulates digits of the radix from s[i]; returns the count read.
size_t readRadixDigits(std::string_view s, size_t i, int radix, double& out) {
    size_t start = i;
    if (radix == 10) {
        uint64_t exact = 0;
        while (i < s.size() && isDigit(s[i])) exact = exact * 10 + uint64_t(s[i++] - '0');
        // Up to 15 digits the integer is exact as a double; longer runs round as decimals do.
        if (i == start) return 0;
        out = i - start <= 15 ? static_cast<double>(exact) : decimalValue(s.substr(start, i - start));
        return i - start;
    }
    double v = 0;
    while (i < s.size()) {
        int d = digitValue(s[i]);
        if (d >= radix) break;
        v = v * radix + d;
        ++i;
    }
    out = v;
    return i - start;
}

bool startsWith(std::string_view s, size_t i, std::string_view p) {
    return s.size() - i >= p.size() && s.compare(i, p.size(), p) == 0;
}

// The exact decimal expansion of a finite non-negative double: all its significant digits
// (no leading zeros; "0" for zero) and the position of the decimal point relative to them
// (value = 0.digits * 10^point).
struct ExactDigits {
    std::string digits;
    int point = 0;
};

ExactDigits exactDigits(double x) {
    ExactDigits out;
    if (x == 0) {
        out.digits = "0";
        out.point = 1;
        return out;
    }
    int e2 = 0;
    std::frexp(x, &e2);  // x = m * 2^e2, 0.5 <= m < 1
    // Binary digits after the point: at most 53 - e2 (fewer for trailing zero bits); the exact
    // decimal expansion has exactly that many fraction digits.
    int fracBits = std::max(0, 53 - e2);
    fracBits = std::min(fracBits, 1074);
    // Integer part up to 309 digits, fraction up to 1074, plus the point.
    std::array<char, 1500> buf;
    auto r = std::to_chars(buf.data(), buf.data() + buf.size(), x, std::chars_format::fixed, fracBits);
    std::string_view s(buf.data(), static_cast<size_t>(r.ptr - buf.data()));
    size_t dot = s.find('.');
    std::string_view ip = dot == std::string_view::npos ? s : s.substr(0, dot);
    std::string_view fp = dot == std::string_view::npos ? std::string_view() : s.substr(dot + 1);
    std::string all;
    all.reserve(s.size());
    all.append(ip);
    all.append(fp);
    int point = static_cast<int>(ip.size());
    size_t nz = all.find_first_not_of('0');
    all.erase(0, nz);
    point -= static_cast<int>(nz);
    size_t last = all.find_last_not_of('0');
    all.erase(last + 1);
    out.digits = std::move(all);
    out.point = point;
    return out;
}

// Rounds digits (as from exactDigits) to `keep` digits, ties away from zero. A carry out of the
// first digit gives keep + 1 digits ("1" and zeros) and moves the point up by one, so
// point - keep, the scale of the last digit, stays the same. keep may be <= 0.
void roundDigitsHalfAway(ExactDigits& d, int keep) {
    if (keep < 0) {
        d.digits = "0";
        d.point = 1;
        return;
    }
    if (static_cast<size_t>(keep) >= d.digits.size()) {
        d.digits.append(static_cast<size_t>(keep) - d.digits.size(), '0');
        return;
    }
    bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') d.digits[static_cast<size_t>(i--)] = '0';
        if (i >= 0) {
            ++d.digits[static_cast<size_t>(i)];
        } else {
            // All nines: the carry adds a digit in front.
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        }
    } else if (keep == 0) {
        d.digits = "0";
        d.point = 1;
    }
}

std::string exponentText(int e) {
    std::string s = "e";
    s += e < 0 ? '-' : '+';
    s += std::to_string(e < 0 ? -e : e);
    return s;
}

// Writes significant digits d (at least one) as d[0].d[1..] followed by the exponent.
std::string exponentialForm(const std::string& digits, int exp10) {
    std::string s(1, digits[0]);
    if (digits.size() > 1) {
        s += '.';
        s.append(digits, 1);
    }
    s += exponentText(exp10);
    return s;
}

}  // namespace

int compareCodeUnits(std::string_view a, std::string_view b) {
    size_t n = std::min(a.size(), b.size());
    size_t i = 0;
    while (i < n && a[i] == b[i]) ++i;
    if (i == n) return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
    // Back to the start of the code point that differs (the prefix is shared).
    while (i > 0 && (static_cast<unsigned char>(a[i]) & 0xC0) == 0x80) --i;
    uint32_t x, y;
    decodeUtf8(a, i, x);
    decodeUtf8(b, i, y);
    // Above U+FFFF a code point starts with a high surrogate, which sorts below U+E000..U+FFFF.
    auto firstUnit = [](uint32_t cp) { return cp >= 0x10000 ? 0xD800 + ((cp - 0x10000) >> 10) : cp; };
    uint32_t ux = firstUnit(x), uy = firstUnit(y);
    if (ux != uy) return ux < uy ? -1 : 1;
    if (x != y) return x < y ? -1 : 1;
    // Same code point decoded from different bytes (malformed input): order by bytes.
    return a.substr(i) < b.substr(i) ? -1 : 1;
}

int32_t toInt32(double d) {
    if (d >= -2147483648.0 && d <= 2147483647.0) return static_cast<int32_t>(d);  // NaN fails both
    return static_cast<int32_t>(toUint32(d));
}

uint32_t toUint32(double d) {
    if (d >= 0 && d <= 4294967295.0) return static_cast<uint32_t>(d);
    if (!std::isfinite(d)) return 0;
    double t = std::fmod(std::trunc(d), kTwo32);
    if (t < 0) t += kTwo32;
    return static_cast<uint32_t>(t);
}

double stringToNumber(std::string_view text) {
    // Plain short integers ("-123", "42") and colours ("0xffffff") are most of what the game
    // converts.
    if (!text.empty() && text.size() <= 10) {
        if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
            int64_t v = 0;
            size_t j = 2;
            for (int d; j < text.size() && (d = digitValue(text[j])) < 16; ++j) v = v * 16 + d;
            if (j == text.size()) return static_cast<double>(v);
        }
        size_t i = text[0] == '-' ? 1 : 0;
        if (i < text.size()) {
            int64_t v = 0;
            size_t j = i;
            for (; j < text.size() && isDigit(text[j]); ++j) v = v * 10 + (text[j] - '0');
            if (j == text.size()) return i ? (v == 0 ? -0.0 : -static_cast<double>(v)) : static_cast<double>(v);
        }
    }
    std::string_view s = trimView(text);
    if (s.empty()) return 0;
    bool neg = false;
    size_t i = 0;
    if (s[0] == '+' || s[0] == '-') {
        neg = s[0] == '-';
        i = 1;
    }
    double v;
    if (startsWith(s, i, "Infinity") && s.size() - i == 8) {
        v = kInf;
    } else if (s.size() - i > 2 && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        size_t n = readRadixDigits(s, i + 2, 16, v);
        if (n == 0 || i + 2 + n != s.size()) return kNaN;
    } else {
        std::string_view rest = s.substr(i);
        size_t n = scanDecimal(rest);
        if (n == 0 || n != rest.size()) return kNaN;
        v = decimalValue(rest);
    }
    return neg ? -v : v;
}

std::string numberToString(double d) {
    if (d != d) return "NaN";
    if (d == kInf) return "Infinity";
    if (d == -kInf) return "-Infinity";
    if (d == 0) return "0";
    if (d == std::trunc(d) && std::fabs(d) < 9007199254740992.0) {
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, static_cast<int64_t>(d));
        return std::string(buf, r.ptr);
    }
    char buf[40];
    auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
    std::string_view s(buf, static_cast<size_t>(r.ptr - buf));
    std::string out;
    if (s[0] == '-') {
        out += '-';
        s.remove_prefix(1);
    }
    size_t epos = s.find('e');
    std::string digits;
    digits += s[0];
    if (epos > 1) digits.append(s.substr(2, epos - 2));
    int exp = 0;
    std::from_chars(s.data() + epos + (s[epos + 1] == '+' ? 2 : 1), s.data() + s.size(), exp);
    int k = static_cast<int>(digits.size());
    int n = exp + 1;  // value = 0.digits * 10^n
    if (k <= n && n <= 21) {
        out += digits;
        out.append(static_cast<size_t>(n - k), '0');
    } else if (0 < n && n <= 21) {
        out.append(digits, 0, static_cast<size_t>(n));
        out += '.';
        out.append(digits, static_cast<size_t>(n));
    } else if (-6 < n && n <= 0) {
        out += "0.";
        out.append(static_cast<size_t>(-n), '0');
        out += digits;
    } else {
        out += exponentialForm(digits, n - 1);
    }
    return out;
}

double parseInt(std::string_view text, int radix) {
    size_t i = skipWhiteSpace(text, 0);
    bool neg = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) neg = text[i++] == '-';
    if (radix != 0 && (radix < 2 || radix > 36)) return kNaN;
    bool hexPrefix = startsWith(text, i, "0x") || startsWith(text, i, "0X");
    if (radix == 0) radix = hexPrefix ? 16 : 10;
    if (radix == 16 && hexPrefix) i += 2;
    double v = 0;
    if (readRadixDigits(text, i, radix, v) == 0) return kNaN;
    return neg ? -v : v;
}

int32_t parseIntLenient(std::string_view text, int radix) {
    double v = parseInt(text, radix);
    return v != v ? 0 : toInt32(v);
}

int64_t toInt64Saturated(double d) {
    if (d != d) return 0;
    // 2^63 is exact as a double; every double below it and above -2^63 converts.
    if (d >= 9223372036854775808.0) return INT64_MAX;
    if (d <= -9223372036854775808.0) return INT64_MIN;
    return static_cast<int64_t>(d);
}

std::optional<int64_t> parseInt64(std::string_view text, int radix) {
    size_t i = skipWhiteSpace(text, 0);
    bool neg = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) neg = text[i++] == '-';
    if (radix != 0 && (radix < 2 || radix > 36)) return std::nullopt;
    const bool hexPrefix = startsWith(text, i, "0x") || startsWith(text, i, "0X");
    if (radix == 0) radix = hexPrefix ? 16 : 10;
    if (radix == 16 && hexPrefix) i += 2;
    // The magnitude in 64 unsigned bits, stopped at 2^63 (the largest any result needs).
    constexpr uint64_t kCap = uint64_t(1) << 63;
    uint64_t v = 0;
    const size_t start = i;
    for (int d; i < text.size() && (d = digitValue(text[i])) < radix; ++i)
        if (v <= (kCap - uint64_t(d)) / uint64_t(radix)) v = v * uint64_t(radix) + uint64_t(d);
        else v = kCap;
    if (i == start) return std::nullopt;
    if (neg) return v >= kCap ? INT64_MIN : -static_cast<int64_t>(v);
    return v >= kCap ? INT64_MAX : static_cast<int64_t>(v);
}

double parseIntHex(std::string_view text) { return parseInt(text, 16); }

std::string foldFullWidthDigits(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        uint32_t cp;
        size_t n = decodeUtf8(text, i, cp);
        if (cp >= 0xFF10 && cp <= 0xFF19) out += static_cast<char>('0' + (cp - 0xFF10));
        else if (cp == 0xFF0D || cp == 0x2212) out += '-';
        else if (cp == 0xFF0B) out += '+';
        else if (cp == 0x3000) out += ' ';
        else out.append(text.substr(i, n));
        i += n;
    }
    return out;
}

double parseIntFullWidth(std::string_view text, int radix) {
    return parseInt(foldFullWidthDigits(text), radix);
}

double parseFloat(std::string_view text) {
    size_t i = skipWhiteSpace(text, 0);
    bool neg = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) neg = text[i++] == '-';
    double v;
    if (startsWith(text, i, "Infinity")) {
        v = kInf;
    } else {
        std::string_view rest = text.substr(i);
        size_t n = scanDecimal(rest);
        if (n == 0) return kNaN;
        v = decimalValue(rest.substr(0, n));
    }
    return neg ? -v : v;
}

std::string toStringRadix(double d, int radix) {
    if (radix < 2 || radix > 36)
        throw runtimeError<RangeError>(1003, "The radix argument must be between 2 and 36; got " +
                                                 std::to_string(radix) + ".");
    if (radix == 10 || !std::isfinite(d)) return numberToString(d);
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    bool neg = d < 0;
    double a = std::fabs(d);
    double ip = std::floor(a);
    double fp = a - ip;
    std::string intText;
    if (ip < 18446744073709551616.0) {
        // The digits last first into a buffer of the longest (64 binary digits); a power-of-two
        // radix by shifts, as ids read as hexadecimal text are, the others by division.
        char digits[64];
        size_t n = 0;
        auto u = static_cast<uint64_t>(ip);
        if ((radix & (radix - 1)) == 0) {
            const int shift = std::countr_zero(static_cast<unsigned>(radix));
            const uint64_t mask = static_cast<uint64_t>(radix) - 1;
            do {
                digits[n++] = kDigits[u & mask];
                u >>= shift;
            } while (u);
        } else {
            do {
                digits[n++] = kDigits[u % static_cast<unsigned>(radix)];
                u /= static_cast<unsigned>(radix);
            } while (u);
        }
        if (!neg && fp == 0) return std::string(std::make_reverse_iterator(digits + n), std::make_reverse_iterator(digits));
        intText.assign(digits, n);
    } else {
        while (ip >= 1) {
            double r = std::fmod(ip, radix);
            intText += kDigits[static_cast<int>(r)];
            ip = std::floor((ip - r) / radix);
        }
    }
    std::string out = neg ? "-" : "";
    out.append(intText.rbegin(), intText.rend());
    if (fp > 0) {
        out += '.';
        // Power-of-two radices end exactly within 52 digits; others are cut at 20.
        bool pow2 = (radix & (radix - 1)) == 0;
        int limit = pow2 ? 1100 : 20;
        for (int k = 0; k < limit && fp > 0; ++k) {
            fp *= radix;
            int dgt = static_cast<int>(fp);
            out += kDigits[dgt];
            fp -= dgt;
        }
    }
    return out;
}

std::string toFixed(double d, int digits) {
    if (digits < 0 || digits > 20)
        throw runtimeError<RangeError>(1002, "Number.toFixed has a range of 0 to 20. Value " +
                                                 std::to_string(digits) + " is out of range.");
    if (d != d) return "NaN";
    if (std::fabs(d) >= 1e21) return numberToString(d);
    std::string out = d < 0 ? "-" : "";
    ExactDigits e = exactDigits(std::fabs(d));
    roundDigitsHalfAway(e, e.point + digits);
    // Now value = 0.digits * 10^point with exactly point + digits digits (or "0" when all
    // digits were rounded away).
    std::string& g = e.digits;
    if (g == "0" && e.point == 1 && e.point + digits != 1) {
        g.assign(static_cast<size_t>(1 + digits), '0');
        e.point = 1;
    }
    if (e.point <= 0) {
        out += '0';
        if (digits > 0) {
            out += '.';
            out.append(static_cast<size_t>(-e.point), '0');
            out += g;
        }
    } else {
        out.append(g, 0, static_cast<size_t>(e.point));
        if (digits > 0) {
            out += '.';
            out.append(g, static_cast<size_t>(e.point));
        }
    }
    return out;
}

std::string toExponential(double d, int digits) {
    if (d != d) return "NaN";
    if (std::isinf(d)) return d < 0 ? "-Infinity" : "Infinity";
    if (digits > 20)
        throw runtimeError<RangeError>(1002, "Number.toExponential has a range of 0 to 20. Value " +
                                                 std::to_string(digits) + " is out of range.");
    std::string out = d < 0 ? "-" : "";
    double a = std::fabs(d);
    if (digits < 0) {
        // Shortest round-trip digits.
        if (a == 0) return out + "0e+0";
        char buf[40];
        auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific);
        std::string_view s(buf, static_cast<size_t>(r.ptr - buf));
        size_t epos = s.find('e');
        std::string g(1, s[0]);
        if (epos > 1) g.append(s.substr(2, epos - 2));
        int exp = 0;
        std::from_chars(s.data() + epos + (s[epos + 1] == '+' ? 2 : 1), s.data() + s.size(), exp);
        return out + exponentialForm(g, exp);
    }
    if (a == 0) {
        std::string g(static_cast<size_t>(digits + 1), '0');
        return out + exponentialForm(g, 0);
    }
    ExactDigits e = exactDigits(a);
    roundDigitsHalfAway(e, digits + 1);
    e.digits.resize(static_cast<size_t>(digits + 1));
    return out + exponentialForm(e.digits, e.point - 1);
}

std::string toPrecision(double d, int precision) {
    if (d != d) return "NaN";
    if (std::isinf(d)) return d < 0 ? "-Infinity" : "Infinity";
    if (precision < 1 || precision > 21)
        throw runtimeError<RangeError>(1002, "Number.toPrecision has a range of 1 to 21. Value " +
                                                 std::to_string(precision) + " is out of range.");
    std::string out = d < 0 ? "-" : "";
    double a = std::fabs(d);
    ExactDigits e;
    if (a == 0) {
        e.digits.assign(static_cast<size_t>(precision), '0');
        e.point = 1;
    } else {
        e = exactDigits(a);
        roundDigitsHalfAway(e, precision);
        e.digits.resize(static_cast<size_t>(precision));
    }
    int exp = e.point - 1;
    if (exp < -6 || exp >= precision) return out + exponentialForm(e.digits, exp);
    if (e.point <= 0) {
        out += "0.";
        out.append(static_cast<size_t>(-e.point), '0');
        out += e.digits;
    } else {
        out.append(e.digits, 0, static_cast<size_t>(e.point));
        if (static_cast<size_t>(e.point) < e.digits.size()) {
            out += '.';
            out.append(e.digits, static_cast<size_t>(e.point));
        }
    }
    return out;
}

double mathRound(double d) {
    if (!std::isfinite(d)) return d;
    double f = std::floor(d);
    // Comparing the remainder avoids the rounding of d + 0.5 (0.49999999999999994 gives 0).
    return d - f >= 0.5 ? f + 1 : f;
}

double fmodRt(double a, double b) { return std::fmod(a, b); }

int32_t shl(double a, double count) {
    return static_cast<int32_t>(toUint32(a) << (toUint32(count) & 31));
}

int32_t shr(double a, double count) { return toInt32(a) >> (toUint32(count) & 31); }

uint32_t ushr(double a, double count) { return toUint32(a) >> (toUint32(count) & 31); }

}  // namespace rt
