/*
 * Checks the rt text conversions between UTF-8 strings and the bytes of a named charset, in both
 * directions. Most tests walk a table of inputs with the exact bytes or text wanted, because a
 * round trip alone would pass if encoder and decoder shared the same mistake. Later tests cover
 * the functions that measure, cut, URL-escape or detect a byte order mark. The only state shared
 * outside a test body is the log sink and the vector it fills, which one test sets up and detaches
 * again.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "rt/Charset.h"

namespace {

using Bytes = std::vector<uint8_t>;

std::string decode(const Bytes& b, std::string_view cs) { return rt::decodeText(b.data(), b.size(), cs); }

// U+FFFD as its three UTF-8 bytes, which is why one undecodable byte can grow the output by two.
const std::string kFFFD = "\xEF\xBF\xBD";

TEST(Charset, NamesAreCaseInsensitiveAliases) {
    // All three names give one enum value, so text labelled gb2312 may also use the characters
    // that only the larger set has.
    for (auto name : {"gb2312", "GB2312", "gbk", "GBK", "cp936", "CP936"})
        EXPECT_EQ(rt::charsetFromName(name), rt::Charset::Cp936) << name;
    for (auto name : {"utf-8", "UTF-8", "utf8"}) EXPECT_EQ(rt::charsetFromName(name), rt::Charset::Utf8);
    EXPECT_EQ(rt::charsetFromName("ISO-8859-1"), rt::Charset::Latin1);
    EXPECT_EQ(rt::charsetFromName("us-ascii"), rt::Charset::Ascii);
}

TEST(Charset, ChineseTextRoundTripsWithKnownBytes) {
    struct Case {
        const char* text;
        Bytes gbk;
    };
    const Case cases[] = {
        {"中文测试，你好", {0xD6, 0xD0, 0xCE, 0xC4, 0xB2, 0xE2, 0xCA, 0xD4, 0xA3, 0xAC, 0xC4, 0xE3, 0xBA, 0xC3}},
        {"a中b", {'a', 0xD6, 0xD0, 'b'}},
        // the euro sign, an em dash and the middle dot of CP936
        {"€—·", {0x80, 0xA1, 0xAA, 0xA1, 0xA4}},
        // characters of the GBK extension, outside GB2312
        {"喆镕丂", {0x86, 0xB4, 0xE9, 0x46, 0x81, 0x40}},
        {"plain", {'p', 'l', 'a', 'i', 'n'}},
        {"", {}},
    };
    for (const auto& c : cases) {
        for (auto cs : {"gb2312", "gbk", "cp936"}) {
            EXPECT_EQ(rt::encodeText(c.text, cs), c.gbk) << c.text << " " << cs;
            EXPECT_EQ(decode(c.gbk, cs), c.text) << c.text << " " << cs;
        }
        // The strings are UTF-8 already, so encoding to UTF-8 must hand back the same bytes
        // unchanged.
        Bytes utf8 = rt::encodeText(c.text, "utf-8");
        EXPECT_EQ(std::string(utf8.begin(), utf8.end()), c.text);
        EXPECT_EQ(decode(utf8, "utf8"), c.text);
    }
}

// Sweeps 126 lead bytes by 191 trail bytes, 24066 pairs in all, and requires each pair that
// decodes to encode back to itself.
TEST(Charset, EveryGbkCodeRoundTrips) {
    int codes = 0;
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            Bytes b = {uint8_t(lead), uint8_t(trail)};
            std::string text = decode(b, "gbk");
            // The search covers the whole text because a pair with an ASCII trail, such as 0x81
            // 0x7F, decodes to U+FFFD followed by that ASCII character.
            if (text.find(kFFFD) != std::string::npos) continue;
            ++codes;
            ASSERT_EQ(rt::encodeText(text, "gbk"), b) << std::hex << lead << trail;
        }
    }
    // Without this count, a decoder that rejected every pair would skip the whole loop and still
    // pass.
    EXPECT_EQ(codes, 21791);  // the double-byte codes of CP936
}

TEST(Charset, UnencodableCharactersBecomeQuestionMarks) {
    // One question mark stands for one character, not one byte: the emoji is four bytes of UTF-8
    // and becomes a single '?'.
    EXPECT_EQ(rt::encodeText("a😀b中", "gbk"), (Bytes{'a', '?', 'b', 0xD6, 0xD0}));
    EXPECT_EQ(rt::encodeText("é中", "iso-8859-1"), (Bytes{0xE9, '?'}));
    EXPECT_EQ(rt::encodeText("é~", "us-ascii"), (Bytes{'?', '~'}));
    // Invalid UTF-8 input counts as U+FFFD, which only UTF-8 can hold.
    EXPECT_EQ(rt::encodeText("a\xFF", "gbk"), (Bytes{'a', '?'}));
    EXPECT_EQ(rt::encodeText("a\xFF", "utf-8"), (Bytes{'a', 0xEF, 0xBF, 0xBD}));
}

TEST(Charset, UndecodableUnitsBecomeReplacementCharacters) {
    struct Case {
        const char* charset;
        Bytes bytes;
        std::string text;
    };
    // The rows fix how many replacements a bad run yields. In UTF-8 a cut-off but so far valid
    // prefix, F0 9F 98, gives one, while bytes that can't begin or continue a valid sequence give
    // one each, so ED A0 80 gives three. Valid bytes after the damage must survive.
    const Case cases[] = {
        {"gbk", {0xD6, 0xD0, 0xFF, 'A'}, "中" + kFFFD + "A"},
        {"gbk", {0x81}, kFFFD},                               // lead byte at the end
        {"gbk", {0x81, ' ', 'x'}, kFFFD + " x"},             // ASCII after a lead stands alone
        {"gbk", {0xA2, 0xA0, 'x'}, kFFFD + "x"},             // unassigned pair: one unit
        {"gbk", {0x81, 0xFF, 'x'}, kFFFD + "x"},             // bad non-ASCII trail: one unit
        {"utf-8", {'a', 0xE4, 0xB8}, "a" + kFFFD},           // truncated sequence
        {"utf-8", {0xC0, 0xAF}, kFFFD + kFFFD},              // overlong
        {"utf-8", {0xED, 0xA0, 0x80}, kFFFD + kFFFD + kFFFD},  // encoded surrogate
        {"utf-8", {0xF0, 0x9F, 0x98, 'x'}, kFFFD + "x"},
        {"utf-8", {0xF4, 0x90, 0x80, 0x80}, kFFFD + kFFFD + kFFFD + kFFFD},  // above U+10FFFF
        {"us-ascii", {'a', 0x80}, "a" + kFFFD},
        {"iso-8859-1", {0xE9, 0xFF}, "éÿ"},
    };
    for (const auto& c : cases) EXPECT_EQ(decode(c.bytes, c.charset), c.text) << c.charset;
}

TEST(Charset, FixedFieldsStopAtTheFirstZero) {
    Bytes b = {'a', 0xD6, 0xD0, 0, 'z'};
    EXPECT_EQ(decode(b, "gbk"), "a中");
    // The length 6 is 1 for a, 3 for the Chinese character, 1 for the zero and 1 for z; without it
    // the std::string would end at the zero.
    EXPECT_EQ(rt::decodeTextAll(b.data(), b.size(), "gbk"), std::string("a中\0z", 6));
    EXPECT_EQ(rt::decodeText(nullptr, 0, "gbk"), "");
}

TEST(Charset, ByteLengthCountsEncodedBytes) {
    EXPECT_EQ(rt::byteLength("中文ab", "gb2312"), 6u);
    EXPECT_EQ(rt::byteLength("中文ab", "utf-8"), 8u);
    // The length is that of the encoded result, so a character GBK lacks counts as its one-byte
    // '?'.
    EXPECT_EQ(rt::byteLength("😀", "gbk"), 1u);
    EXPECT_EQ(rt::byteLength("😀", "utf-8"), 4u);
    EXPECT_EQ(rt::byteLength("a\xFF", "utf-8"), 4u);
}

TEST(Charset, EncodeLimitedNeverSplitsACharacter) {
    struct Case {
        const char* text;
        const char* charset;
        size_t max;
        Bytes expected;
    };
    // In the first row two characters fill 4 of 5 bytes and the third would need 6, so the result
    // stays at 4. The limit is a maximum and not a field width: no padding is added.
    const Case cases[] = {
        {"中文测试", "gbk", 5, {0xD6, 0xD0, 0xCE, 0xC4}},
        {"中文测试", "gbk", 4, {0xD6, 0xD0, 0xCE, 0xC4}},
        {"a中", "gbk", 2, {'a'}},
        {"€中", "gbk", 2, {0x80}},  // the euro sign is one byte
        {"a😀中", "gbk", 3, {'a', '?'}},
        {"中文", "utf-8", 5, {0xE4, 0xB8, 0xAD}},
        {"a😀", "utf-8", 4, {'a'}},
        {"abc", "utf-8", 0, {}},
        {"abc", "iso-8859-1", 2, {'a', 'b'}},
        {"中", "gbk", 10, {0xD6, 0xD0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rt::encodeLimited(c.text, c.charset, c.max), c.expected) << c.text << " " << c.max;
}

TEST(Charset, UrlEncodingUsesTheCharsetBytes) {
    // A space becomes %20 and not '+', and the marks after the letter a pass through unescaped.
    EXPECT_EQ(rt::urlEncodeCharset("中 a-_.!~*'()", "gb2312"), "%D6%D0%20a-_.!~*'()");
    EXPECT_EQ(rt::urlEncodeCharset("中&=+/", "utf-8"), "%E4%B8%AD%26%3D%2B%2F");
    EXPECT_EQ(rt::urlEncodeCharset("", "gb2312"), "");
}

TEST(Charset, TextFromBytesFollowsByteOrderMarks) {
    struct Case {
        Bytes bytes;
        std::string text;
    };
    // Without a mark the bytes are read as UTF-8, and a zero byte is kept as text. In the
    // big-endian row D83D and DE00 join into one emoji.
    const Case cases[] = {
        {{0xEF, 0xBB, 0xBF, 'h', 'i'}, "hi"},
        {{'h', 0, 'i'}, std::string("h\0i", 3)},
        {{0xFE, 0xFF, 0x00, 'H', 0xD8, 0x3D, 0xDE, 0x00}, "H😀"},
        {{0xFF, 0xFE, 'H', 0x00, 0x2D, 0x4E}, "H中"},
        {{0xFF, 0xFE, 0x00, 0xD8, 'A', 0x00}, kFFFD + "A"},  // lone surrogate
        {{0xFF, 0xFE, 'A', 0x00, 'B'}, "A" + kFFFD},         // odd byte left over
        {{0xC3, 0x28}, kFFFD + "("},
        {{}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::decodeTextWithBOM(c.bytes.data(), c.bytes.size()), c.text);
}

std::vector<std::string> g_logged;
// A plain function because the sink is set by address, hence the global vector. The line is copied
// into a string, as a view may not outlive the call.
void recordLog(std::string_view line) { g_logged.emplace_back(line); }

TEST(Charset, UnknownNamesMeanUtf8AndAreLoggedOnce) {
    rt::detail::setCharsetLogSink(&recordLog);
    Bytes utf8 = {0xE4, 0xB8, 0xAD};
    EXPECT_EQ(rt::encodeText("中", "koi8-r"), utf8);
    EXPECT_EQ(decode(utf8, "koi8-r"), "中");
    EXPECT_EQ(rt::byteLength("中", "big5"), 3u);
    rt::detail::setCharsetLogSink(nullptr);
    // Three calls use unknown names but koi8-r comes twice, so two lines are wanted. The assertion
    // stops the test before the indexing below could run past the end.
    ASSERT_EQ(g_logged.size(), 2u);
    EXPECT_NE(g_logged[0].find("koi8-r"), std::string::npos);
    EXPECT_NE(g_logged[1].find("big5"), std::string::npos);
}

TEST(Charset, WorksOnOtherThreads) {
    // Sized before any thread starts, so the references captured below stay valid. Each thread
    // writes only its own element, and the strings are read after the joins, so no lock is needed.
    std::vector<std::string> results(4);
    std::vector<std::thread> threads;
    for (auto& r : results)
        threads.emplace_back([&r] {
            for (int i = 0; i < 50; ++i) {
                Bytes b = rt::encodeText("你好，世界", "gbk");
                r = decode(b, "gbk");
            }
        });
    for (auto& t : threads) t.join();
    for (const auto& r : results) EXPECT_EQ(r, "你好，世界");
}

}  // namespace
