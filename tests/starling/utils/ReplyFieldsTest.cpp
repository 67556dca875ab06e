// Reply fields: each reading rule over the inputs servers send at the edges, beside the runtime's
// 32-bit conversions the game used so far.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "rt/Convert.h"
#include "starling/utils/ReplyFields.h"

namespace {

using starling::utils::ReplyFields;
using Rule = ReplyFields::Rule;

// Stands for a field with no readable number, which is not the same as zero: an empty field is 0
// under the default rule but none under Lenient and Leading.
constexpr auto none = std::nullopt;

TEST(ReplyFields, EveryRuleOverTheEdgeInputs) {
    // The three columns are the default rule, Lenient and Leading. "1e3" gives 1000, 1 and 1,
    // since the last two stop at the letter; "0x1f" gives 31, 31 and 0, since Leading stops at the
    // x. Numbers past 64 bits stop at the limit, and 9007199254740993 (2^53 + 1) must stay exact,
    // which a double could not hold.
    const struct {
        const char* text;
        std::optional<int64_t> number, lenient, leading;
    } cases[] = {
        {"", 0, none, none},
        {" 12ab", none, 12, 12},
        {"1e3", 1000, 1, 1},
        {"12.9", 12, 12, 12},
        {"-12.9", -12, -12, -12},
        {"0x1f", 31, 31, 0},
        {" 42 ", 42, 42, 42},
        {"2147483647", 2147483647, 2147483647, 2147483647},
        {"2147483648", 2147483648, 2147483648, 2147483648},
        {"-2147483648", -2147483648LL, -2147483648LL, -2147483648LL},
        {"-2147483649", -2147483649LL, -2147483649LL, -2147483649LL},
        {"9007199254740993", 9007199254740993, 9007199254740993, 9007199254740993},
        {"9223372036854775807", INT64_MAX, INT64_MAX, INT64_MAX},
        {"9223372036854775808", INT64_MAX, INT64_MAX, INT64_MAX},
        {"-9223372036854775808", INT64_MIN, INT64_MIN, INT64_MIN},
        {"NaN", none, none, none},
        {"Infinity", INT64_MAX, none, none},
        {"-Infinity", INT64_MIN, none, none},
        {"1e20", INT64_MAX, 1, 1},
        {"-1e20", INT64_MIN, -1, -1},
        {"abc", none, none, none},
    };
    for (const auto& c : cases) {
        // The text becomes field 1 behind a fixed field 0, so an empty text is still a field that
        // exists. A text with a plus sign would split further and could not stand in this table.
        const ReplyFields f(std::string("7+") + c.text);
        EXPECT_EQ(c.number, f.maybe(1)) << c.text;
        EXPECT_EQ(c.lenient, f.maybe(1, Rule::Lenient)) << c.text;
        EXPECT_EQ(c.leading, f.maybe(1, Rule::Leading)) << c.text;
        EXPECT_EQ(c.number.value_or(0), f.number(1)) << c.text;
        // The 32-bit reading is exactly the runtime's conversion the windows used before.
        EXPECT_EQ(rt::toInt32(rt::stringToNumber(c.text)), f.int32(1)) << c.text;
        EXPECT_EQ(rt::parseIntLenient(c.text), f.int32(1, Rule::Lenient)) << c.text;
        EXPECT_EQ(rt::parseIntLenient(c.text, 10), f.int32(1, Rule::Leading)) << c.text;
    }
}

TEST(ReplyFields, FieldsPastTheEndSeparatorsAndClamps) {
    // Splits into "41", "60000", "" and "a=1=2": two separators in a row leave an empty field
    // between them.
    const ReplyFields f("41+60000++a=1=2");
    ASSERT_EQ(4u, f.size());
    EXPECT_EQ("", f.raw(9));
    EXPECT_EQ(none, f.text(9));
    // An empty field inside the reply is a text, unlike field 9, which has none.
    EXPECT_EQ(std::optional<std::string>(""), f.text(2));
    EXPECT_EQ(none, f.maybe(9));
    EXPECT_EQ(0, f.number(9));
    EXPECT_EQ(0, f.int32(9));
    EXPECT_EQ(1024, f.clamped(1, 0, 1024));
    EXPECT_EQ(0, ReplyFields("1+-5").clamped(1, 0, 1024));
    // Splits field 3 again by its own separator into "a", "1" and "2", so index 2 reads 2.
    const auto pair = f.sub(3, '=');
    EXPECT_EQ(3u, pair.size());
    EXPECT_EQ("a", pair.raw(0));
    EXPECT_EQ(2, pair.number(2));
    EXPECT_EQ(1u, ReplyFields("").size());  // one empty field, as split gives
}

TEST(ReplyFields, SaturatingArithmetic) {
    using starling::utils::addSat;
    using starling::utils::mulSat;
    using starling::utils::subSat;
    EXPECT_EQ(INT64_MAX, addSat(INT64_MAX, 1));
    EXPECT_EQ(INT64_MIN, addSat(INT64_MIN, -1));
    EXPECT_EQ(INT64_MIN, subSat(INT64_MIN, 1));
    // The exact result would be 2^63, one more than INT64_MAX.
    EXPECT_EQ(INT64_MAX, subSat(0, INT64_MIN));
    EXPECT_EQ(INT64_MAX, mulSat(INT64_MAX, 100));
    EXPECT_EQ(INT64_MIN, mulSat(-3, INT64_MAX));
    // Past 32 bits but well inside 64, so the sum must come out exact, not clamped.
    EXPECT_EQ(4294967294LL, addSat(2147483647, 2147483647));
    EXPECT_EQ(214748364700LL, mulSat(2147483647, 100));
}

}  // namespace
