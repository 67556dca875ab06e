/*
 * Checks text functions that store strings as UTF-8 but count and index them in UTF-16 units, so a
 * character outside the basic plane takes two positions. Most tests walk a table of inputs and
 * expected results. Two rules run through all of them: a bad byte sequence counts as one or more
 * single units and comes out as U+FFFD, and a surrogate pair that is cut leaves U+FFFD for the
 * half. Several tests compare different functions with each other, so the counting, the repair and
 * the UTF-16 conversions have to agree on what a bad unit is.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "rt/Error.h"
#include "rt/Text.h"
#include "rt/TextReplace.h"

namespace {

// U+FFFD in UTF-8. It takes three bytes but counts as one unit, so repairing a string may change
// its size in bytes but not its length.
const std::string kFFFD = "\xEF\xBF\xBD";
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// "a中😀b": units a=0, 中=1, 😀=2..3, b=4; bytes a=0, 中=1..3, 😀=4..7, b=8.
const std::string kMixed = "a中😀b";

TEST(Text, LengthCountsUtf16UnitsAndBadUnitsOnce) {
    // A cut-off sequence counts once as long as its bytes are a valid beginning. ED A0 80 counts
    // three times: A0 may not follow ED, so the lead and both continuation bytes each stand alone.
    struct Case {
        std::string text;
        int length;
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {"中文", 2},
        {kMixed, 5},
        {"\xE4\xB8", 1},                  // a cut-off CJK character is one bad unit
        {"\xF0\x9F\x98", 1},              // so is a cut-off emoji
        {"\xFF\xFE", 2},                  // bytes that start nothing
        {"\xC0\x80", 2},                  // overlong NUL: bad lead, stray continuation
        {"\xED\xA0\x80", 3},              // an encoded surrogate is not UTF-8
        {"a\xE4\xB8" "b", 3},
    };
    for (const Case& c : cases) EXPECT_EQ(rt::length(c.text), c.length) << c.text;
}

TEST(Text, CharAtAndCharCodeAtAddressUnits) {
    EXPECT_EQ(rt::charAt(kMixed, 0), "a");
    EXPECT_EQ(rt::charAt(kMixed, 1), "中");
    EXPECT_EQ(rt::charAt(kMixed, 2), kFFFD);  // half of a pair on its own
    EXPECT_EQ(rt::charAt(kMixed, 3), kFFFD);
    EXPECT_EQ(rt::charAt(kMixed, 4), "b");
    EXPECT_EQ(rt::charAt(kMixed, 5), "");
    EXPECT_EQ(rt::charAt(kMixed, -1), "");
    // An index that is not a number counts as 0, and a fraction is cut off, so 1.9 addresses unit
    // 1.
    EXPECT_EQ(rt::charAt(kMixed, kNaN), "a");
    EXPECT_EQ(rt::charAt(kMixed, 1.9), "中");

    EXPECT_EQ(rt::charCodeAt(kMixed, 1), 0x4E2D);
    // The pair for U+1F600: less 0x10000 this is 0xF600, whose upper ten bits 0x3D give 0xD83D and
    // whose lower ten bits 0x200 give 0xDE00.
    EXPECT_EQ(rt::charCodeAt(kMixed, 2), 0xD83D);
    EXPECT_EQ(rt::charCodeAt(kMixed, 3), 0xDE00);
    EXPECT_TRUE(std::isnan(rt::charCodeAt(kMixed, 5)));
    EXPECT_TRUE(std::isnan(rt::charCodeAt("", 0)));
    EXPECT_EQ(rt::charCodeAt("\xFF", 0), 0xFFFD);
    // Out of range this gives -1, where charCodeAt gives NaN.
    EXPECT_EQ(rt::codeUnitAt(kMixed, 99), -1);
}

TEST(Text, SubstrSubstringAndSliceClampAsTheRuntimeDoes) {
    // 26 units long, with "Paris" at 11, "Texas" at 18 and the exclamation marks from 23.
    const std::string s = "Hello from Paris, Texas!!!";
    // The three functions differ in their second number and in how they take negatives. substr
    // wants a count, and a negative start counts from the end. substring wants an end, treats
    // negatives as 0 and swaps reversed bounds, so (4, 1) gives units 1 to 3, "ell". slice counts
    // both from the end but does not swap, so (5, 2) is empty, while (-8, -3) covers 18 to 22,
    // "Texas".
    struct Case {
        std::string got;
        std::string want;
    } cases[] = {
        {rt::substr(s, 11, 15), "Paris, Texas!!!"},
        {rt::substr(s, -3), "!!!"},
        {rt::substr(s, -3, 2), "!!"},
        {rt::substr(s, -100, 5), "Hello"},
        {rt::substr(s, 2, -1), ""},
        {rt::substr(s, 24, 100), "!!"},
        {rt::substr(s, kNaN, 2), "He"},
        {rt::substring(s, 11, 15), "Pari"},
        {rt::substring(s, 4, 1), "ell"},
        {rt::substring(s, -5, 2), "He"},
        {rt::substring(s, 23, 1000), "!!!"},
        {rt::slice(s, 11, 15), "Pari"},
        {rt::slice(s, -3, -1), "!!"},
        {rt::slice(s, -3, 26), "!!!"},
        {rt::slice(s, -8, -3), "Texas"},
        {rt::slice(s, 5, 2), ""},
        {rt::slice(s, 0, -1), "Hello from Paris, Texas!!"},
        // CJK counts one per character; a cut through a pair leaves U+FFFD for the half.
        {rt::substr("中文abc", 1, 2), "文a"},
        {rt::substr(kMixed, 0, 3), "a中" + kFFFD},
        {rt::substring(kMixed, 3, 5), kFFFD + "b"},
        {rt::slice(kMixed, 2, 4), "😀"},
        {rt::slice(kMixed, -1), "b"},
        // Bad units come out as U+FFFD.
        {rt::substr("\xFF" "ab", 0, 2), kFFFD + "a"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Text, IndexOfAndLastIndexOf) {
    const std::string zw = "中文中文";
    const std::string wen = "文";
    const std::string smile = "😀";
    // The start is the lowest index allowed for indexOf and the highest for lastIndexOf, and both
    // are clamped to the text. NaN makes lastIndexOf search from the end. An empty needle is found
    // at the clamped start itself, so 10 in "abc" gives 3.
    struct Case {
        int got;
        int want;
    } cases[] = {
        {rt::indexOf(zw, wen), 1},
        {rt::indexOf(zw, wen, 2), 3},
        {rt::indexOf(zw, wen, 4), -1},
        {rt::indexOf(zw, "x"), -1},
        {rt::lastIndexOf(zw, wen), 3},
        {rt::lastIndexOf(zw, wen, 2), 1},
        {rt::lastIndexOf(zw, wen, 0), -1},
        {rt::lastIndexOf(zw, wen, kNaN), 3},
        {rt::indexOf(kMixed, "b"), 4},
        {rt::indexOf("a" + smile + "b" + smile, smile, 2), 4},  // from inside a pair
        {rt::indexOf("abcabc", "c", -5), 2},
        {rt::indexOf("abc", "", 10), 3},
        {rt::indexOf(kMixed, "", 3), 3},
        {rt::lastIndexOf("abcabc", "abc", -5), 0},
        {rt::lastIndexOf("abcabc", "abc", 2), 0},
        {rt::lastIndexOf("abc", ""), 3},
        {rt::lastIndexOf(kMixed, "b", 3), -1},
        {rt::indexOf("\xFF" "ab", "b"), 2},  // a bad unit counts one
        {rt::indexOf("x\xFFy", kFFFD), 1},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
}

TEST(Text, SplitKeepsEmptyFields) {
    using V = std::vector<std::string>;
    // With a separator, an empty text still gives one empty field. With an empty separator there
    // is one field per unit, so an empty text gives no fields, and an emoji gives two replacement
    // characters.
    struct Case {
        std::string text;
        std::string sep;
        V want;
    } cases[] = {
        {"a``", "`", {"a", "", ""}},
        {",a,", ",", {"", "a", ""}},
        {"", ",", {""}},
        {"abc", ",", {"abc"}},
        {"abc", "", {"a", "b", "c"}},
        {"", "", {}},
        {"中,文", ",", {"中", "文"}},
        {"a😀", "", {"a", kFFFD, kFFFD}},  // one field per unit
        {"a||b", "||", {"a", "b"}},
    };
    for (const Case& c : cases) EXPECT_EQ(rt::split(c.text, c.sep), c.want) << c.text;
}

TEST(Text, ReplaceChangesTheFirstOccurrenceAndExpandsCodes) {
    const std::string s = "It's the end of the world";
    EXPECT_EQ(rt::replace("a-b-c", "-", "+"), "a+b-c");
    EXPECT_EQ(rt::replace("abc", "x", "y"), "abc");
    // An empty literal is found at the start, so the new text goes in front.
    EXPECT_EQ(rt::replace("abc", "", "x"), "xabc");
    EXPECT_EQ(rt::replace(s, "end", "[$&]"), "It's the [end] of the world");
    // $` stands for the text before the match, "It's ", which therefore appears twice; the two
    // spaces come from its end and from the start of " of the world".
    EXPECT_EQ(rt::replace(s, "the end", "$`"), "It's It's  of the world");
    // $' stands for the text after the match, which is empty here, so only the exclamation mark
    // remains.
    EXPECT_EQ(rt::replace(s, "world", "$'!"), "It's the end of the !");
    // No captures: $n stays as written, $$ is one dollar.
    EXPECT_EQ(rt::replace("end", "end", "$$ $0 $1 $01 $9 $"), "$ $0 $1 $01 $9 $");
}

// The length told before the result is built is the result's, codes and bad bytes included; a
// refusal there builds nothing.
TEST(Text, ReplaceTellsTheResultsLengthFirst) {
    // In the second case "world" is the last word, so both codes expand to nothing: 20 of the 25
    // bytes stay, one is added, and 21 is told. With "abc" and "x" nothing matches, and the length
    // told is that of the unchanged text.
    struct Case {
        std::string text, literal, with;
    } cases[] = {
        {"It's the end of the world", "the end", "$`$`"},
        {"It's the end of the world", "world", "$'!$'"},
        {"It's the end of the world", "end", "[$&|$$|$1|$]"},
        {"abc", "x", "$'"},
        {"a\xFF" "b", "b", "$`$`"},
    };
    for (const Case& c : cases) {
        size_t told = 0;
        const std::string out = rt::replace(c.text, c.literal, c.with, [&](size_t n) { told = n; });
        // The callback only reports; the result has to be the same as without it.
        EXPECT_EQ(out, rt::replace(c.text, c.literal, c.with)) << c.with;
        EXPECT_EQ(told, out.size()) << c.with;
    }
    // An exception thrown by the callback leaves replace() unchanged, so a caller can use it to
    // enforce its own limit.
    EXPECT_THROW(rt::replace("xx", "x", "$'", [](size_t) { throw rt::RangeError("too long"); }), rt::RangeError);
}

TEST(Text, ReplaceAllIsLiteral) {
    EXPECT_EQ(rt::replaceAll("a.b.c", ".", "-"), "a-b-c");
    // Matches are taken from the left and do not overlap: the first two letters become "b" and the
    // third is left alone.
    EXPECT_EQ(rt::replaceAll("aaa", "aa", "b"), "ba");
    EXPECT_EQ(rt::replaceAll("x", "x", "$&$$"), "$&$$");
    // An empty literal puts the new text between units, but not at either end.
    EXPECT_EQ(rt::replaceAll("中文", "", "-"), "中-文");
    EXPECT_EQ(rt::replaceAll("", "a", "b"), "");
}

TEST(Text, CaseMappingIsSimpleAndKeepsLength) {
    // Each character maps to exactly one other, so the length in units stays the same even where
    // the bytes change: "İ" takes two bytes and its lower case "i" one. That is also why "ß" stays
    // as it is, as its capital form would need two letters.
    struct Case {
        std::string text;
        std::string upper;
        std::string lower;
    } cases[] = {
        {"abcXYZ09", "ABCXYZ09", "abcxyz09"},
        {"àÿÀ", "ÀŸÀ", "àÿà"},
        {"straße", "STRAßE", "straße"},  // ß has no simple upper
        {"ı", "I", "ı"},
        {"İ", "İ", "i"},
        {"µ", "Μ", "µ"},  // micro sign to Greek Mu
        {"άς", "ΆΣ", "άς"},
        {"Привет", "ПРИВЕТ", "привет"},
        {"ёЁ", "ЁЁ", "ёё"},
        {"ａＢ", "ＡＢ", "ａｂ"},  // full-width
        {"中a😀", "中A😀", "中a😀"},
        {"a\xFF", "A" + kFFFD, "a" + kFFFD},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rt::toUpperCase(c.text), c.upper) << c.text;
        EXPECT_EQ(rt::toLowerCase(c.text), c.lower) << c.text;
    }
}

TEST(Text, CaseMappingNeverLeavesTheBasicPlane) {
    for (char32_t cp = 0; cp < 0x10000; ++cp) {
        // Surrogate values are not characters, so the mapping is not asked about them.
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        const char32_t up = rt::toUpperChar(cp);
        const char32_t low = rt::toLowerChar(cp);
        // Taken as a plain number so that a failure prints the code in hex.
        const auto code = static_cast<unsigned>(cp);
        ASSERT_TRUE(up < 0x10000 && !(up >= 0xD800 && up <= 0xDFFF)) << std::hex << code;
        ASSERT_TRUE(low < 0x10000 && !(low >= 0xD800 && low <= 0xDFFF)) << std::hex << code;
        // Every mapped capital maps back down, apart from the few that fold into a plain letter.
        if (low != cp && cp != 0x0130 && cp != 0x03F4) {
            // U+0130 shows why the exceptions are needed: it lowers to "i", whose capital is the
            // plain "I".
            EXPECT_EQ(static_cast<unsigned>(rt::toUpperChar(low)), code) << std::hex << code;
        }
    }
}

TEST(Text, TrimRemovesWhiteSpaceAtBothEnds) {
    EXPECT_EQ(rt::trim("  a b \t\r\n"), "a b");
    EXPECT_EQ(rt::trim("\xE3\x80\x80中\xC2\xA0"), "中");  // U+3000, NBSP
    EXPECT_EQ(rt::trim(" \n "), "");
    EXPECT_EQ(rt::trim(""), "");
    EXPECT_EQ(rt::trim("x"), "x");
}

TEST(Text, EscapeAndUnescape) {
    const std::string plain = "a b@*_+-./中😀é~";
    // Works on UTF-16 units. Those up to 0xFF become %XX, so "é" gives %E9; larger ones become
    // %uXXXX, and an emoji gives two codes that unescape joins into one character again.
    const std::string escaped = "a%20b@*_+-./%u4E2D%uD83D%uDE00%E9%7E";
    EXPECT_EQ(rt::escape(plain), escaped);
    EXPECT_EQ(rt::unescape(escaped), plain);
    EXPECT_EQ(rt::unescape("%u4e2d"), "中");
    // %XX names a Latin-1 character, not a UTF-8 byte.
    EXPECT_EQ(rt::unescape("%E4%B8"), "ä¸");
    // Codes that are not complete stay as they are.
    EXPECT_EQ(rt::unescape("%zz%u12%4%"), "%zz%u12%4%");
    // Half of a pair without its partner cannot be stored as UTF-8, so it comes out as U+FFFD.
    EXPECT_EQ(rt::unescape("%uD83D!"), kFFFD + "!");
    EXPECT_EQ(rt::unescape("app:/a%20b"), "app:/a b");
    EXPECT_EQ(rt::unescape("app:/res_and/a-b_c.png"), "app:/res_and/a-b_c.png");
}

TEST(Text, EncodeUriComponents) {
    EXPECT_EQ(rt::encodeURIComponent("a b&中;/~*'()!-_.?#"),
              "a%20b%26%E4%B8%AD%3B%2F~*'()!-_.%3F%23");
    // encodeURI keeps the characters that give an address its structure, such as ":", "/", "?",
    // "&" and "#", which encodeURIComponent would encode.
    EXPECT_EQ(rt::encodeURI("http://x.cn/a b?q=中&r=1#f"),
              "http://x.cn/a%20b?q=%E4%B8%AD&r=1#f");
    EXPECT_EQ(rt::encodeURIComponent("😀"), "%F0%9F%98%80");
    // The bad byte is repaired first, so the codes are those of U+FFFD and not %FF.
    EXPECT_EQ(rt::encodeURIComponent("\xFF"), "%EF%BF%BD");
    // The shared byte encoder takes bytes as they are; a NUL byte is never kept.
    EXPECT_EQ(rt::percentEncode(std::string("a\0\xFF-+", 5), "-"), "a%00%FF-%2B");

    EXPECT_EQ(rt::decodeURIComponent("a%20b%26%E4%B8%AD%3b%2F~"), "a b&中;/~");
    EXPECT_EQ(rt::decodeURIComponent("%F0%9F%98%80"), "😀");
    // decodeURI leaves %2F and %23 encoded, since a decoded "/" or "#" would change how the
    // address is divided; %41 is an ordinary letter and is decoded.
    EXPECT_EQ(rt::decodeURI("%2F%41%E4%B8%AD%23"), "%2FA中%23");
    EXPECT_EQ(rt::decodeURIComponent("plain 中"), "plain 中");
}

TEST(Text, MalformedUriThrowsUriError) {
    // These cover codes cut short, digits that are not hex, missing or wrong continuation bytes, a
    // stray continuation, a surrogate, an overlong form, a value above U+10FFFF and a lead byte
    // UTF-8 does not have. In the last one %25 decodes to a percent sign where a third byte is
    // due; the result is not decoded a second time.
    const char* bad[] = {"%",          "%A",          "abc%",         "%zz",
                         "%C3",        "%C3%28",      "%C3%A",        "%80",
                         "%ED%A0%80",  "%C0%80",      "%F4%90%80%80", "%F8%80%80%80%80",
                         "%E4%B8%2541"};
    for (const char* s : bad) {
        try {
            rt::decodeURIComponent(s);
            ADD_FAILURE() << s;
        } catch (const rt::URIError& e) {
            EXPECT_EQ(e.errorID(), 1052);
            // A result of 0 from rfind with start 0 means that the message begins with this text.
            EXPECT_EQ(e.message().rfind("Error #1052: ", 0), 0u) << e.message();
        }
        EXPECT_THROW(rt::decodeURI(s), rt::URIError) << s;
    }
}

TEST(Text, Utf16ConversionsJoinPairsAndReplaceLoneSurrogates) {
    EXPECT_EQ(rt::toUtf16(kMixed), u"a\u4E2D\U0001F600b");
    EXPECT_EQ(rt::toUtf16("a\xFF"), u"a\uFFFD");
    EXPECT_EQ(rt::fromUtf16(u"a\u4E2D\U0001F600b"), kMixed);
    // Written as arrays because a string literal cannot name a lone surrogate; the 0 at the end
    // terminates them.
    const char16_t high[] = {0xD83D, u'x', 0};
    const char16_t low[] = {0xDE00, 0};
    EXPECT_EQ(rt::fromUtf16(high), kFFFD + "x");
    EXPECT_EQ(rt::fromUtf16(low), kFFFD);

    EXPECT_EQ(rt::fromCharCode(0x4E2D), "中");
    EXPECT_EQ(rt::fromCharCode(0xD83D, 0xDE00), "😀");
    // A pair joins only with the high half first, so in this order each half is replaced
    // separately.
    EXPECT_EQ(rt::fromCharCode(0xDE00, 0xD83D), kFFFD + kFFFD);
    // 65 + 65536 wraps to 65, "A"; 66.7 is cut to 66, "B"; and -1 wraps to 0xFFFF, whose UTF-8
    // form is EF BF BF.
    EXPECT_EQ(rt::fromCharCode(65 + 65536, 66.7, -1), "AB\xEF\xBF\xBF");  // modulo 2^16
    // NaN becomes code 0, which gives a string of one NUL byte and not an empty one.
    EXPECT_EQ(rt::fromCharCode(kNaN), std::string(1, '\0'));
    EXPECT_EQ(rt::fromCharCode(), "");
}

TEST(Text, BadUtf8IsRepairedPerUnit) {
    struct Case {
        std::string text;
        std::string want;
    } cases[] = {
        {"\xE4\xB8" "a", kFFFD + "a"},
        {"\xC0\x80", kFFFD + kFFFD},
        {"\xF0\x9F\x98", kFFFD},
        {"\xED\xA0\x80", kFFFD + kFFFD + kFFFD},
        {"\xF4\x90\x80\x80", kFFFD + kFFFD + kFFFD + kFFFD},
        {"ok\xEF\xBF\xBD", "ok\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rt::toWellFormed(c.text), c.want);
        // Text is valid exactly when the repair changes nothing. The last case holds a genuine
        // U+FFFD and has to count as valid.
        EXPECT_EQ(rt::isValidUtf8(c.text), c.text == c.want);
        EXPECT_EQ(rt::fromUtf16(rt::toUtf16(c.text)), c.want);
        EXPECT_EQ(rt::length(c.text), rt::length(c.want));
        // Well-formed text is used in place; only ill-formed text is copied.
        const rt::WellFormedUtf8 held(c.text);
        // The view may point straight into c.text, so the text has to outlive this object.
        EXPECT_EQ(held.view(), c.want);
        EXPECT_EQ(held.view().data() == c.text.data(), c.text == c.want);
    }
}

TEST(Text, IndexByteConversions) {
    // Unit 3 is the second half of the emoji and leads back to its first byte, 4. An index past
    // the end gives the size, 9.
    const std::size_t bytesOfUnit[] = {0, 1, 4, 4, 8, 9, 9};
    for (std::size_t u = 0; u < std::size(bytesOfUnit); ++u)
        EXPECT_EQ(rt::utf16IndexToByte(kMixed, u), bytesOfUnit[u]) << u;
    // A byte inside a character counts that whole character: byte 4 starts the emoji and has two
    // units before it, while byte 5 already gives 4. Past the end the count stays at 5.
    const std::size_t unitsBefore[] = {0, 1, 2, 2, 2, 4, 4, 4, 4, 5, 5};
    for (std::size_t b = 0; b < std::size(unitsBefore); ++b)
        EXPECT_EQ(rt::byteToUtf16Index(kMixed, b), unitsBefore[b]) << b;
}

}  // namespace
