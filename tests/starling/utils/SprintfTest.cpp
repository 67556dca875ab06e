// The printf-style formatter: one table of formats with their arguments and results, the
// argument-list rules, the caps that keep data-made formats bounded, and the malformed formats.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "rt/Array.h"
#include "rt/DynamicObject.h"
#include "rt/Error.h"
#include "rt/Value.h"
#include "rt/Xml.h"
#include "starling/utils/XmltoObject.h"
#include "starling/utils/sprintf.h"

namespace {

using rt::Value;
using starling::utils::sprintf;

TEST(Sprintf, ConversionTable) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // An empty args stands for a call with nothing after the format: %d then reads 0, %s undefined
    // and %f NaN. Arguments beyond the last conversion are ignored, like the 3 in the "%d %d" row.
    struct Case {
        std::string format;
        std::vector<Value> args;
        std::string want;
    };
    // Several rows differ from C's printf. Zero fill goes in front of the sign, so -42 under %05d
    // is 00-42; with the left flag it goes behind, so 42 under %-05d is 42000. Both h and hh keep
    // the low 16 bits: 0x10012C leaves 0x012C, which is 300. %c keeps 8 bits: 321 is 0x141, which
    // leaves 0x41, an A. Width counts characters and not bytes, hence three blanks before the two
    // Chinese characters under %5s.
    const std::vector<Case> cases = {
        {"%5.2f|%-6d|%06.2f", {3.14159, 42, -2.5}, " 3.14|42    |0-2.50"},
        {"%x %#X %o %#o", {255, 255, 8, 8}, "ff 0XFF 10 010"},
        {"%.0d|%.0u|%d", {0, 0, 0}, "||0"},
        {"%d", {}, "0"},
        {"%s", {}, "undefined"},
        {"%c", {321}, "A"},
        {"%.1e", {12345}, "1.2e+4"},
        {"%.0e", {12345}, "1.234500e+4"},
        {"%g", {0.0001}, "0.000100"},
        {"%g", {1e10}, "1.000000e+10"},
        {"%G", {1e10}, "1.000000E+10"},
        {"%E", {12345}, "1.234500E+4"},
        {"100%% of %s", {"it"}, "100% of it"},
        {"%+d|% d|%+d|% d", {5, 5, -5, 0}, "+5| 5|-5|0"},
        {"%.3d|%05d|%-05d|%5d", {5, -42, 42, -42}, "005|00-42|42000|  -42"},
        {"%hd|%hu|%u|%hx", {65537, -1, -1, 0x12345}, "1|65535|4294967295|2345"},
        {"%*d|%-*d|%.*f", {5, 42, 4, 7, 2, 3.14159}, "   42|7   |3.14"},
        {"%.*d|%.*u|%.u", {0, 0, 0, 0, 0}, "|0|0"},
        {"%#x|%#x|%+x|%#o", {0, 255, 255, 0}, "0|0xff|+ff|0"},
        {"%s|%s|%.2s|%5s|%-3s|",
         {Value(nullptr), true, "abcdef", "中文", "a"},
         "null|true|ab|   中文|a  |"},
        {"%3c|%-3c|", {66, 67}, "  B|C  |"},
        {"%f|%#f|%#e|%f", {nan, nan, nan, 1e21}, "NaN|NaN.000000|.000000NaN|1e+21"},
        {"%lld|%Lf|%hhd", {7, 0.5, 0x10012C}, "7|0.500000|300"},
        {"%p%n|%d", {9}, "|9"},
        {"%d %s %f %x", {}, "0 undefined NaN 0"},
        {"%d %d", {1, 2, 3}, "1 2"},
        {"%.2d:%.2d:%.2d", {7, 5, 0}, "07:05:00"},
        {"%.4d-%.2d", {2026, 12}, "2026-12"},
        {"%.2x%.2x%.2x|%.6x", {1, 2, 255, 0xFF80}, "0102ff|00ff80"},
        {"中文%s字", {"和"}, "中文和字"},
    };
    // All rows share this one check, so the streamed format tells which row failed.
    for (const Case& c : cases) EXPECT_EQ(sprintf(c.format, c.args), c.want) << c.format;
}

TEST(Sprintf, AnArrayAsFirstArgumentSuppliesTheArguments) {
    auto inner = rt::Array::make({"a", "b"});
    EXPECT_EQ(sprintf("%s and %s", Value(inner)), "a and b");
    // Nested arrays unwrap while the first element is an array.
    auto outer = rt::Array::make({Value(inner), "x"});
    // The walk goes from outer to inner, whose a and b become the arguments; the x beside inner is
    // not used.
    EXPECT_EQ(sprintf("%s and %s", Value(outer)), "a and b");
    // An array that holds itself first ends the walk instead of looping.
    auto self = rt::Array::make({});
    self->push(Value(self));
    self->push(7);
    // The 7 does not show: when the walk meets the same array again, %d gives the 0 it also gives
    // without an argument.
    EXPECT_EQ(sprintf("%d", Value(self)), "0");
    self->setLength(0);  // breaks the cycle
    // Holes and the end of the array read as undefined.
    auto holes = rt::Array::make({1});
    holes->setLength(3);
    EXPECT_EQ(sprintf("%d|%s|%s", Value(holes)), "1|undefined|undefined");
}

TEST(Sprintf, WidthAndPrecisionAreCapped) {
    // Twenty nines exceed a 64-bit integer, so the width has to be limited while its digits are
    // read; a wrapped number could come out small or negative.
    EXPECT_EQ(sprintf("%99999999999999999999d", 1).size(), 4096u);
    EXPECT_EQ(sprintf("%*d", 1e9, 1).size(), 4096u);
    // Here the precision does the growing: the integer is filled with zeros up to 4096 digits.
    EXPECT_EQ(sprintf("%.*d", 1e9, 1).size(), 4096u);
    EXPECT_EQ(sprintf("%*d|", -5, 1), "1|");  // a negative width counts as none
    // A negative precision likewise counts as none, which for %f means the default six places.
    EXPECT_EQ(sprintf("%.*f", -3, 1.5), "1.500000");
    // Fixed and exponential forms take at most 20 places.
    EXPECT_EQ(sprintf("%.25f", 1.5), "1.50000000000000000000");
    EXPECT_EQ(sprintf("%.25e", 1.5), "1.50000000000000000000e+0");
}

TEST(Sprintf, MalformedFormatsThrowNamingTheConversion) {
    // Each message quotes the whole format, then the piece from the percent sign to where parsing
    // stopped. For "%5.2" that is the end of the text; for "%l中" the piece takes in the whole
    // multi-byte character, since a cut one would leave broken UTF-8.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"%5%", "Malformed format string \"%5%\" at \"%5%\""},
        {"50%", "Malformed format string \"50%\" at \"%\""},
        {"a %q b", "Malformed format string \"a %q b\" at \"%q\""},
        {"%-%", "Malformed format string \"%-%\" at \"%-%\""},
        {"%5.2", "Malformed format string \"%5.2\" at \"%5.2\""},
        {"%l中", "Malformed format string \"%l中\" at \"%l中\""},
    };
    for (const auto& [format, message] : cases) {
        try {
            sprintf(format, 1);
            ADD_FAILURE() << format << " did not throw";
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.message(), message);
            EXPECT_STREQ(e.name(), "Error");
        }
    }
}

TEST(XmltoObject, AttributesAndRepeatedChildren) {
    const rt::Xml xml = rt::Xml::parse("<a x='1'><b y='2'/><b y='3'/><c/></a>");
    // b occurs twice and becomes an array in document order, while c occurs once and stays a plain
    // object, so whoever reads the result meets both shapes.
    const Value o = starling::utils::XmltoObject(xml);
    EXPECT_EQ(o["x"], Value("1"));
    ASSERT_TRUE(o["b"].isArray());
    EXPECT_EQ(o["b"].asArray()->length(), 2u);
    EXPECT_EQ(o["b"][0]["y"], Value("2"));
    EXPECT_EQ(o["b"][1]["y"], Value("3"));
    ASSERT_TRUE(o["c"].isObject());
    EXPECT_TRUE(o["c"].asObject()->empty());

    // Text is not kept: a text node is an empty object under "null".
    const Value t = starling::utils::XmltoObject(rt::Xml::parse("<a>hello</a>"));
    ASSERT_TRUE(t["null"].isObject());
    EXPECT_TRUE(t["null"].asObject()->empty());
    EXPECT_THROW(starling::utils::XmltoObject(rt::Xml()), rt::TypeError);
}

}  // namespace
