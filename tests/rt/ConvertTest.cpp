// The runtime's conversion rules, one table per rule.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "rt/Array.h"
#include "rt/Convert.h"
#include "rt/DynamicObject.h"
#include "rt/Error.h"
#include "rt/Value.h"

namespace {

using rt::Value;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Equal as numbers, NaN equal to NaN, and -0 told from 0 only when asked.
void expectSameNumber(double want, double got, const std::string& what) {
    // NaN is unequal even to itself, so EXPECT_EQ would fail on a correct result. In the other
    // branch 0 and -0 compare equal, so a row that wants 0 accepts either.
    if (std::isnan(want)) EXPECT_TRUE(std::isnan(got)) << what << " gave " << got;
    else EXPECT_EQ(want, got) << what;
}

// Both conversions truncate toward zero and then keep the value modulo 2^32; they differ only in
// how the 32 bits are read. NaN and the infinities give 0.
TEST(Convert, ToIntAndToUint) {
    struct Case {
        Value v;
        int32_t i;
        uint32_t u;
    };
    // For example -3.7 becomes -3, which is 4294967293 unsigned, and -2147483649 plus 2^32 is
    // 2147483647. Truncation comes first: -2147483648.9 is still in range, but -2147483649.5
    // wraps. Texts must be numbers as a whole, so 12abc is NaN and then 0. An array goes through
    // its text, so [7] gives 7. The smallest int is spelled as a subtraction because 2147483648
    // does not fit an int literal.
    const std::vector<Case> cases = {
        {"3.7", 3, 3},
        {"-3.7", -3, 4294967293u},
        {"", 0, 0},
        {"0x1A", 26, 26},
        {"1e3", 1000, 1000},
        {"12abc", 0, 0},
        {"1,5", 0, 0},
        {"  42\n", 42, 42},
        {Value(), 0, 0},
        {nullptr, 0, 0},
        {true, 1, 1},
        {4294967297.0, 1, 1},
        {-1.0, -1, 4294967295u},
        {2147483648.0, -2147483647 - 1, 2147483648u},
        {-2147483649.0, 2147483647, 2147483647u},
        {1e20, 1661992960, 1661992960u},
        {kNaN, 0, 0},
        {kInf, 0, 0},
        {-kInf, 0, 0},
        {-0.9, 0, 0},
        {uint32_t(4000000000u), -294967296, 4000000000u},
        {int32_t(-5), -5, 4294967291u},
        {int32_t(-2147483647 - 1), -2147483647 - 1, 2147483648u},
        // The edges of the ranges converted at once, just inside and just outside.
        {2147483647.9, 2147483647, 2147483647u},
        {-2147483648.9, -2147483647 - 1, 2147483648u},
        {-2147483649.5, 2147483647, 2147483647u},
        {4294967295.9, -1, 4294967295u},
        {4294967296.0, 0, 0},
        {-0.0, 0, 0},
        {Value::newArray({Value(7)}), 7, 7},
        {Value::newObject(), 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.i, c.v.toInt()) << c.v.toString();
        EXPECT_EQ(c.u, c.v.toUint()) << c.v.toString();
    }
}

TEST(Convert, StringToNumber) {
    struct Case {
        const char* text;
        double want;
    };
    // Unlike parseInt, this rule needs the whole trimmed text to be a number: blank text is 0, but
    // a trailing letter makes it NaN. Infinity must match in case, and a sign is accepted before a
    // hex prefix. Too large an exponent gives infinity and too small a one gives 0. The last
    // literal is split before the 8 because a \x escape would otherwise swallow it as another hex
    // digit.
    const std::vector<Case> cases = {
        {"", 0},         {"   ", 0},        {"\t1.5 ", 1.5},     {"-.5", -0.5},
        {"5.", 5},       {"+7", 7},         {"1e3", 1000},       {"1E-2", 0.01},
        {"0x1A", 26},    {"0XfF", 255},     {"-0x10", -16},      {"Infinity", kInf},
        {"-Infinity", -kInf}, {"+Infinity", kInf}, {"infinity", kNaN}, {"12abc", kNaN},
        {"1,5", kNaN},   {"0x", kNaN},      {"1e", kNaN},        {".", kNaN},
        {"1 2", kNaN},   {"1e400", kInf},   {"-1e400", -kInf},   {"1e-400", 0},
        {"0.7951807228915663", 0.7951807228915663},
        {"\xE3\x80\x80" "8\xC2\xA0", 8},  // ideographic and no-break spaces are trimmed
    };
    for (const auto& c : cases) expectSameNumber(c.want, rt::stringToNumber(c.text), c.text);
}

TEST(Convert, NumberToString) {
    struct Case {
        double d;
        const char* text;
    };
    // The text is the shortest that reads back as the same double, hence the 17 digits for 0.1 +
    // 0.2. Exponent form starts at 1e21 and below 0.000001. The literal ending in 993 is 2^53 + 1,
    // which a double can't hold, so it is already 992 before the call.
    const std::vector<Case> cases = {
        {0.5, "0.5"},
        {1, "1"},
        {7.5, "7.5"},
        {0.7951807228915663, "0.7951807228915663"},
        {kNaN, "NaN"},
        {kInf, "Infinity"},
        {-kInf, "-Infinity"},
        {-0.0, "0"},
        {1e21, "1e+21"},
        {1.5e-7, "1.5e-7"},
        {123456789012345680000.0, "123456789012345680000"},
        {0.000001, "0.000001"},
        {1e-7, "1e-7"},
        {-1.5, "-1.5"},
        {0.1 + 0.2, "0.30000000000000004"},
        {9007199254740993.0, "9007199254740992"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {5e-324, "5e-324"},
        {-2147483648.0, "-2147483648"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text, rt::numberToString(c.d));
}

TEST(Convert, ParseIntAndVariants) {
    struct Case {
        const char* text;
        int radix;
        double want;
    };
    // Radix 0 means 10, or 16 after a 0x prefix. Reading stops at the first character that is not
    // a digit of the radix, so 0x1A in radix 10 gives the 0 before the x. No digits at all, or a
    // radix outside 2 to 36, gives NaN.
    const std::vector<Case> cases = {
        {"12abc", 0, 12},    {"1+5", 0, 1},      {"1001</i>", 0, 1001}, {" -7x", 0, -7},
        {"", 0, kNaN},       {"abc", 0, kNaN},   {"-", 0, kNaN},        {"0x1A", 0, 26},
        {"0x1A", 16, 26},    {"1A", 16, 26},     {"0x1A", 10, 0},       {"3.9", 0, 3},
        {"101", 2, 5},       {"z", 36, 35},      {"7", 1, kNaN},        {"7", 37, kNaN},
        {"+8", 0, 8},        {"0x", 0, kNaN},    {"99999999999999999999", 0, 1e20},
        // Either side of 15 digits: exact below, rounded as a decimal from 16 on.
        {"007", 0, 7},       {"999999999999999", 0, 999999999999999.0},
        {"9007199254740993", 0, 9007199254740992.0},
    };
    for (const auto& c : cases)
        expectSameNumber(c.want, rt::parseInt(c.text, c.radix), std::string(c.text) + "/" + std::to_string(c.radix));

    EXPECT_EQ(0, rt::parseIntLenient("abc"));
    EXPECT_EQ(12, rt::parseIntLenient("12abc"));
    // The lenient form returns a 32-bit integer: NaN turns into 0, and 4294967297, which is 2^32 +
    // 1, wraps to 1.
    EXPECT_EQ(1, rt::parseIntLenient("4294967297"));
    EXPECT_EQ(255, rt::parseIntHex("ff"));
    EXPECT_EQ(255, rt::parseIntHex("0xFF"));
    // Full-width digits and minus: "－１２" and "３４５元".
    EXPECT_EQ(-12, rt::parseIntFullWidth("\xEF\xBC\x8D\xEF\xBC\x91\xEF\xBC\x92"));
    // The character after the three digits is not a digit, so it ends the number and is ignored.
    EXPECT_EQ(345, rt::parseIntFullWidth("\xEF\xBC\x93\xEF\xBC\x94\xEF\xBC\x95\xE5\x85\x83"));
}

// The checked 64-bit forms: saturation at the limits instead of the 32-bit wrap, exact digits.
TEST(Convert, SixtyFourBitForms) {
    // 2^63 is the first double above the range, since INT64_MAX itself has no exact double, and it
    // has to saturate because a plain cast of it is undefined. -2^63 is exact and in range.
    // Fractions are cut toward zero.
    const struct {
        double d;
        int64_t want;
    } numbers[] = {
        {kNaN, 0}, {kInf, INT64_MAX}, {-kInf, INT64_MIN}, {1e20, INT64_MAX}, {-1e20, INT64_MIN},
        {9223372036854775808.0, INT64_MAX}, {-9223372036854775808.0, INT64_MIN}, {-0.9, 0},
        {2147483648.5, 2147483648}, {9007199254740992.0, 9007199254740992},
    };
    for (const auto& c : numbers) EXPECT_EQ(c.want, rt::toInt64Saturated(c.d)) << c.d;

    // An empty optional marks text without digits or a bad radix, which keeps it apart from a
    // parsed 0 such as 0x1f in radix 10. Digits never pass through a double: 9007199254740993
    // keeps its final 3, which parseInt loses. The negative limit reaches one further than the
    // positive one, so the two are tested separately.
    const struct {
        const char* text;
        int radix;
        std::optional<int64_t> want;
    } texts[] = {
        {"", 0, std::nullopt},
        {" 12ab", 0, 12},
        {"1e3", 0, 1},
        {"-", 0, std::nullopt},
        {"0x1f", 0, 31},
        {"0x1f", 10, 0},
        {"2147483648", 0, 2147483648},
        {"-2147483649", 0, -2147483649},
        {"9007199254740993", 0, 9007199254740993},
        {"9223372036854775807", 0, INT64_MAX},
        {"9223372036854775808", 0, INT64_MAX},
        {"-9223372036854775808", 0, INT64_MIN},
        {"-99999999999999999999999", 0, INT64_MIN},
        {"7fffffffffffffff", 16, INT64_MAX},
        {"7", 1, std::nullopt},
    };
    for (const auto& c : texts) EXPECT_EQ(c.want, rt::parseInt64(c.text, c.radix)) << c.text << "/" << c.radix;

    // Narrowing a whole number keeps its low 32 bits, as the number rule does below 2^53.
    EXPECT_EQ(-2147483647 - 1, rt::toInt32(int64_t{2147483648}));
    EXPECT_EQ(1, rt::toInt32(int64_t{4294967297}));
    // The low 32 bits of INT64_MAX are all ones, hence -1. Going through a double would round it
    // up to 2^63 and give 0.
    EXPECT_EQ(-1, rt::toInt32(INT64_MAX));
    EXPECT_EQ(-294967296, rt::toInt32(uint32_t{4000000000u}));
}

TEST(Convert, ParseFloat) {
    struct Case {
        const char* text;
        double want;
    };
    // Takes the longest leading part that forms a number: the second dot ends .5.5, and an
    // exponent without digits is dropped, so 1e is 1. Hex is not understood here, so 0x10 yields
    // the 0 before the x.
    const std::vector<Case> cases = {
        {"15.5%", 15.5}, {"  -2.5e2px", -250}, {"1e", 1},      {".5.5", 0.5},   {"abc", kNaN},
        {"", kNaN},      {"-", kNaN},          {"Infinityx", kInf}, {"0x10", 0}, {"3", 3},
    };
    for (const auto& c : cases) expectSameNumber(c.want, rt::parseFloat(c.text), c.text);
}

TEST(Convert, ToBoolean) {
    // Only the empty text is false; "0", " " and "false" are true because text is not converted to
    // a number first. Objects and arrays are true even when empty. Among numbers 0, -0 and NaN are
    // false.
    const std::vector<std::pair<Value, bool>> cases = {
        {Value(), false},      {nullptr, false},        {false, false},
        {0, false},            {-0.0, false},           {kNaN, false},
        {"", false},           {"0", true},             {" ", true},
        {"false", true},       {1, true},               {-1.5, true},
        {uint32_t(0), false},  {Value::newObject(), true}, {Value::newArray(), true},
    };
    for (const auto& [v, want] : cases) EXPECT_EQ(want, v.toBoolean()) << v.toString();
}

TEST(Convert, ValueToString) {
    auto obj = rt::DynamicObject::make();
    // Undefined and null print as words on their own but as nothing inside an array, so the joined
    // text has two empty places: 1,a,,,2.5.
    auto arr = rt::Array::make({Value(1), Value("a"), Value(), nullptr, Value(2.5)});
    const std::vector<std::pair<Value, std::string>> cases = {
        {Value(), "undefined"},
        {nullptr, "null"},
        {true, "true"},
        {-5, "-5"},
        {uint32_t(4000000000u), "4000000000"},
        {1.0, "1"},
        {-0.0, "0"},
        {Value(arr), "1,a,,,2.5"},
        {Value(obj), "[object Object]"},
        {Value::newArray(), ""},
    };
    for (const auto& [v, want] : cases) EXPECT_EQ(want, v.toString());
}

TEST(Convert, NumberFormatting) {
    // Leading zeros are not kept and no prefix is added, so a caller that needs six colour digits
    // must pad the text itself.
    EXPECT_EQ("ff00", rt::toStringRadix(0x00FF00, 16));
    EXPECT_EQ("cbdff", rt::toStringRadix(0x0CBDFF, 16));
    // A negative number is written as a minus sign and its magnitude, not as two's complement
    // bits.
    EXPECT_EQ("-ff", rt::toStringRadix(-255, 16));
    EXPECT_EQ("0", rt::toStringRadix(0, 16));
    EXPECT_EQ("101", rt::toStringRadix(5, 2));
    EXPECT_EQ("0.1", rt::toStringRadix(0.5, 2));
    EXPECT_EQ("ffffffff", rt::toStringRadix(4294967295.0, 16));
    // Power-of-two radices up to the longest text (64 binary digits), and others.
    EXPECT_EQ("1" + std::string(63, '0'), rt::toStringRadix(9223372036854775808.0, 2));
    EXPECT_EQ("2" + std::string(13, '0'), rt::toStringRadix(9007199254740992.0, 16));
    EXPECT_EQ("777", rt::toStringRadix(511, 8));
    // The fraction is converted digit by digit: 0.25 times 16 is 4, which gives .4 after the 7.
    EXPECT_EQ("-7.4", rt::toStringRadix(-7.25, 16));
    EXPECT_EQ("zz", rt::toStringRadix(1295, 36));
    EXPECT_EQ("-12", rt::toStringRadix(-5, 3));
    // A radix of 1 throws here, whereas parseInt answers the same radix with NaN.
    EXPECT_THROW(rt::toStringRadix(1, 1), rt::RangeError);

    struct Fixed {
        double d;
        int digits;
        const char* text;
    };
    // Rounding looks at the exact value the double holds, with true ties going away from zero.
    // 1.25 is exact and becomes 1.3, but 1.45 and 1.005 are stored slightly low and round down.
    // From 1e21 the result is the ordinary number text, and a small negative keeps its sign as
    // -0.00.
    const std::vector<Fixed> fixed = {
        {2.5, 0, "3"},       {1.005, 2, "1.00"},  {-2.5, 0, "-3"},     {0.5, 0, "1"},
        {1.45, 1, "1.4"},    {1.25, 1, "1.3"},    {0, 2, "0.00"},      {0.999, 2, "1.00"},
        {9.9999, 2, "10.00"}, {0.006, 2, "0.01"}, {0.004, 2, "0.00"}, {123.456, 0, "123"},
        {1e21, 2, "1e+21"},  {kNaN, 2, "NaN"},    {1.1, 20, "1.10000000000000008882"},
        {12345.6789, 3, "12345.679"}, {-0.0001, 2, "-0.00"},
    };
    for (const auto& c : fixed) EXPECT_EQ(c.text, rt::toFixed(c.d, c.digits)) << c.d << "/" << c.digits;
    EXPECT_THROW(rt::toFixed(1, 21), rt::RangeError);
    EXPECT_THROW(rt::toFixed(1, -1), rt::RangeError);

    EXPECT_EQ("1.5e+4", rt::toExponential(15000, 1));
    EXPECT_EQ("1.50e+4", rt::toExponential(15000, 2));
    EXPECT_EQ("2e+0", rt::toExponential(1.5, 0));
    EXPECT_EQ("1.23e-7", rt::toExponential(1.23e-7, 2));
    // Rounding 9.6 to one digit gives 10, so the carry must also raise the exponent: 1e+1, not
    // 10e+0.
    EXPECT_EQ("1e+1", rt::toExponential(9.6, 0));
    // A digit count of -1 asks for as many digits as the number needs.
    EXPECT_EQ("1.2345e+4", rt::toExponential(12345, -1));
    EXPECT_EQ("0.00e+0", rt::toExponential(0, 2));

    EXPECT_EQ("123", rt::toPrecision(123.456, 3));
    EXPECT_EQ("123.5", rt::toPrecision(123.456, 4));
    // Two digits can't reach the units place of 123, so exponent form is used. It is also used
    // below 0.000001, which is why 0.000123 stays plain while 1.23e-7 does not.
    EXPECT_EQ("1.2e+2", rt::toPrecision(123.456, 2));
    EXPECT_EQ("0.000123", rt::toPrecision(0.000123, 3));
    EXPECT_EQ("1.23e-7", rt::toPrecision(1.23e-7, 3));
    // The carry to 1 adds a digit in front, so one decimal fewer is shown to keep three
    // significant digits: 1.00, not 1.000.
    EXPECT_EQ("1.00", rt::toPrecision(0.9999, 3));
    EXPECT_EQ("0.0", rt::toPrecision(0, 2));
    EXPECT_THROW(rt::toPrecision(1, 0), rt::RangeError);
}

TEST(Convert, Maths) {
    // Halves go up toward positive infinity, so 22.5 is 23 but -2.5 is -2. The value just below
    // 0.5 catches floor(x + 0.5), because that sum rounds to 1 in a double.
    const std::vector<std::pair<double, double>> rounds = {
        {22.5, 23}, {-2.5, -2}, {2.4, 2}, {-2.6, -3}, {0.49999999999999994, 0}, {-0.5, 0},
    };
    for (const auto& [x, want] : rounds) EXPECT_EQ(want, rt::mathRound(x)) << x;
    EXPECT_TRUE(std::isnan(rt::mathRound(kNaN)));

    // The remainder takes the sign of the dividend; the sign of the divisor has no effect.
    EXPECT_EQ(1, rt::fmodRt(7, -3));
    EXPECT_EQ(-1, rt::fmodRt(-7, 3));
    EXPECT_EQ(1.5, rt::fmodRt(5.5, 2));
    EXPECT_TRUE(std::isnan(rt::fmodRt(1, 0)));

    // Only the low five bits of the shift count are used: 33 & 31 is 1, so the result is 2 and not
    // 0.
    EXPECT_EQ(2, rt::shl(1, 33));
    EXPECT_EQ(-2147483647 - 1, rt::shl(1, 31));
    EXPECT_EQ(-100, rt::shr(780 - 980, 1));
    // The signed shift rounds down, -3.5 to -4, where a division would give -3. The unsigned one
    // below first reads -7 as 4294967289 and then halves it.
    EXPECT_EQ(-4, rt::shr(-7, 1));
    EXPECT_EQ(2147483644u, rt::ushr(-7, 1));
    EXPECT_EQ(4294967295u, rt::ushr(-1, 0));
    EXPECT_EQ(1, rt::shr(4294967298.0, 1));  // the operand wraps to 2 first
    EXPECT_EQ(4, rt::shl(1, -30));           // -30 & 31 == 2
}

TEST(Convert, LooseAndStrictEquality) {
    // Kept in variables so that a row can compare an object with itself; objects are equal by
    // identity, and a second empty object is different.
    auto obj = Value::newObject();
    auto arr = Value::newArray({Value(5)});
    struct Case {
        Value a, b;
        bool loose, strict;
    };
    // Null and undefined loosely equal each other but not 0 or the empty text. When a number or
    // boolean meets text, the text is converted, so 0 equals " ", while "false" becomes NaN and
    // equals nothing. Two texts compare as texts, so "1" and "1.0" differ. The way a number is
    // stored does not matter, but its value does: -1 and 4294967295 share their bits and are still
    // unequal.
    const std::vector<Case> cases = {
        {nullptr, Value(), true, false},
        {nullptr, 0, false, false},
        {Value(), 0, false, false},
        {nullptr, "", false, false},
        {0, "", true, false},
        {0, " ", true, false},
        {0, "0", true, false},
        {1, "1.0", true, false},
        {1, 1.0, true, true},
        {uint32_t(1), 1.0, true, true},
        {-1, uint32_t(4294967295u), false, false},
        {kNaN, kNaN, false, false},
        {"NaN", kNaN, false, false},
        {true, 1, true, false},
        {true, "1", true, false},
        {false, "", true, false},
        {false, "false", false, false},
        {"a", "a", true, true},
        {"1", "1.0", false, false},
        {obj, obj, true, true},
        {obj, Value::newObject(), false, false},
        {obj, "[object Object]", true, false},
        {arr, 5, true, false},
        {arr, "5", true, false},
        {Value(), Value(), true, true},
        {nullptr, nullptr, true, true},
    };
    for (const auto& c : cases) {
        std::string what = c.a.toString() + " vs " + c.b.toString();
        EXPECT_EQ(c.loose, looseEquals(c.a, c.b)) << what;
        // Both relations must be symmetric, so each row is also run with its operands exchanged.
        EXPECT_EQ(c.loose, looseEquals(c.b, c.a)) << what << " (swapped)";
        EXPECT_EQ(c.strict, strictEquals(c.a, c.b)) << what;
        EXPECT_EQ(c.strict, strictEquals(c.b, c.a)) << what << " (swapped)";
    }
}

TEST(Convert, AddAndLessThan) {
    EXPECT_EQ("12", rt::add(Value("1"), Value(2)).asString());
    // The inner sum is already text, "null", because one operand is a text; the outer sum then
    // joins 1 to it.
    EXPECT_EQ("1null", rt::add(Value(1), rt::add(Value(""), nullptr)).asString());
    EXPECT_TRUE(strictEquals(Value(3), rt::add(Value(1), Value(2))));
    // A sum of two ints that fits stays an int. The next check adds two values of 2147483647 and
    // must get the full 4294967294, not a wrapped -2.
    EXPECT_EQ(Value::Kind::Int, rt::add(Value(1), Value(2)).kind());
    EXPECT_EQ(4294967294.0, rt::add(Value(2147483647), Value(2147483647)).toNumber());
    EXPECT_EQ(1, rt::add(nullptr, Value(true)).toNumber());
    EXPECT_TRUE(std::isnan(rt::add(Value(), Value(1)).toNumber()));
    EXPECT_EQ("a1,2", rt::add(Value("a"), Value::newArray({Value(1), Value(2)})).asString());

    EXPECT_TRUE(rt::lessThan(Value("10"), Value("9")));   // texts by code units
    EXPECT_FALSE(rt::lessThan(Value(10), Value("9")));    // one number: numbers
    // NaN is unordered, so the comparison is false whichever side it stands on. Code must not take
    // a false result to mean greater or equal.
    EXPECT_FALSE(rt::lessThan(Value(kNaN), Value(1)));
    EXPECT_FALSE(rt::lessThan(Value(1), Value(kNaN)));
    // U+FF5E sorts above U+1F600 by code point but below it by UTF-16 code units.
    EXPECT_TRUE(rt::lessThan(Value("\xF0\x9F\x98\x80"), Value("\xEF\xBD\x9E")));

    EXPECT_EQ("undefined", rt::typeOf(Value()));
    // Null reports object, so a caller must test for null separately before using the value as
    // one.
    EXPECT_EQ("object", rt::typeOf(nullptr));
    EXPECT_EQ("number", rt::typeOf(uint32_t(1)));
    EXPECT_EQ("string", rt::typeOf("x"));
    EXPECT_EQ("boolean", rt::typeOf(false));
    EXPECT_EQ("object", rt::typeOf(Value::newArray()));
}

TEST(Convert, CanonicalKey) {
    // A number and the text it prints as share one key, and so do the int, unsigned and double
    // forms of 1.
    EXPECT_EQ(Value(1.5).canonicalKey(), Value("1.5").canonicalKey());
    EXPECT_EQ(Value(1).canonicalKey(), Value("1").canonicalKey());
    EXPECT_EQ(Value(1.0).canonicalKey(), Value(uint32_t(1)).canonicalKey());
    EXPECT_EQ("-7", Value(-7).canonicalKey());
    EXPECT_EQ("null", Value(nullptr).canonicalKey());
    // Text is used as it stands and not normalised as a number, so "1.0" remains a different key
    // from 1.
    EXPECT_NE(Value(1).canonicalKey(), Value("1.0").canonicalKey());
}

}  // namespace
