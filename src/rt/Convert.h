// The runtime's number conversions and number texts on plain C++ types. rt::Value delegates to
// these; game code that converts texts or numbers calls them directly, never strtod or printf.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

// ToInt32 / ToUint32: NaN and infinities give 0, then truncation toward zero and wrap mod 2^32.
int32_t toInt32(double d);
uint32_t toUint32(double d);
// A whole number narrowed by the same rule: its low 32 bits (exact for every 64-bit value).
template <std::integral T>
constexpr int32_t toInt32(T v) {
    return static_cast<int32_t>(static_cast<uint32_t>(v));
}

// A number as a checked 64-bit integer: NaN gives 0, then truncation toward zero, saturating at
// the int64 limits (so the infinities and 1e20 give a limit, never undefined behaviour).
int64_t toInt64Saturated(double d);
// parseInt's text rule read into 64 bits: the digits taken exactly, saturating at the limits;
// none without digits.
std::optional<int64_t> parseInt64(std::string_view text, int radix = 0);

// ToNumber of a text: trimmed of white space; "" gives 0; decimal with sign, fraction and
// exponent; "0x" hex; "Infinity" with an optional sign. Anything else gives NaN.
double stringToNumber(std::string_view text);

// ToString of a number: the shortest text that reads back as the same number. Exponent form
// only for |x| >= 1e21 or |x| < 1e-6 ("1e+21", "1.5e-7"); -0 gives "0".
std::string numberToString(double d);

// parseInt: skips leading white space, reads an optional sign, then digits of the radix up to the
// first other character. Radix 0 means 10, or 16 with a "0x" prefix; radix 16 also skips "0x".
// No digits (or a radix outside 2..36) gives NaN.
double parseInt(std::string_view text, int radix = 0);
// The lenient integer parse: parseInt stored into an int (no digits gives 0, wraps mod 2^32).
int32_t parseIntLenient(std::string_view text, int radix = 0);
// Hex only: parseInt with radix 16 ("ff", "0xff", "-1A" read as hex).
double parseIntHex(std::string_view text);
// Full-width digits (U+FF10..U+FF19), full-width plus/minus and the ideographic space read like
// their ASCII forms before parseInt.
double parseIntFullWidth(std::string_view text, int radix = 0);
// The text with full-width digits, signs and spaces replaced by ASCII ones.
std::string foldFullWidthDigits(std::string_view text);

// parseFloat: the longest leading decimal number after white space ("15.5%" gives 15.5);
// none gives NaN.
double parseFloat(std::string_view text);

// Number.toString(radix): lower case, "-" for negatives, no leading zeros. Radix 2..36, else
// RangeError 1003.
std::string toStringRadix(double d, int radix);
// Number.toFixed(digits), digits 0..20 (else RangeError 1002): the decimal nearest the exact
// binary value, ties away from zero. |x| >= 1e21 gives numberToString.
std::string toFixed(double d, int digits);
// Number.toExponential(digits), digits 0..20; digits < 0 means as many as needed for a round
// trip. The exponent has a sign and no leading zeros ("1.5e+4").
std::string toExponential(double d, int digits);
// Number.toPrecision(precision), precision 1..21 (else RangeError 1002).
std::string toPrecision(double d, int precision);

// Math.round: the nearest integer, halves toward +infinity (22.5 gives 23, -2.5 gives -2).
double mathRound(double d);
// The % operator: remainder with the sign of the dividend.
double fmodRt(double a, double b);

// Bit shifts on ToInt32 values, the count masked to 5 bits (1 << 33 == 2).
int32_t shl(double a, double count);
int32_t shr(double a, double count);   // arithmetic
uint32_t ushr(double a, double count); // logical

// Compares two UTF-8 texts by their UTF-16 code units, as the runtime orders texts: negative,
// zero or positive.
int compareCodeUnits(std::string_view a, std::string_view b);
}  // namespace rt
