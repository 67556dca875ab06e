// Byte readers and writers, the three forms of a 64-bit id, conversions, directions, the XML cut,
// deep copies, time texts, encodings and the password digests.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "rt/ByteArray.h"
#include "rt/Clock.h"
#include "rt/DeepCopy.h"
#include "rt/Error.h"
#include "rt/FakeClock.h"
#include "rt/Object.h"
#include "rt/Value.h"
#include "starling/utils/BaseFunctions.h"
#include "starling/native/Graphics.h"
#include "support/LogCapture.h"

namespace {

using starling::utils::BaseFunctions;

// Returns a copy, so the result stays valid when the array passed in is a temporary.
std::vector<uint8_t> bytes(const std::shared_ptr<rt::ByteArray>& b) {
    return b->vector();
}

// The new array starts at position 0, which the reader tests rely on.
std::shared_ptr<rt::ByteArray> arrayOf(std::vector<uint8_t> v) {
    return std::make_shared<rt::ByteArray>(std::move(v));
}

// Values too wide for their field keep their low bits: 0x12345 written as a word leaves 0x2345,
// stored as 45 23, and 0x1FF written as a byte leaves FF.
TEST(BaseFunctions, WritersPutTheLowestByteFirst) {
    rt::ByteArray out;
    BaseFunctions::WriteInt(out, -2);
    BaseFunctions::WriteWord(out, 0x12345);
    BaseFunctions::WriteByte(out, 0x1FF);
    EXPECT_EQ(out.vector(), (std::vector<uint8_t>{0xFE, 0xFF, 0xFF, 0xFF, 0x45, 0x23, 0xFF}));
    std::shared_ptr<rt::ByteArray> none;
    EXPECT_THROW(BaseFunctions::WriteByte(none, 1), rt::TypeError);
}

TEST(BaseFunctions, ReadersUseIndexAccessAndMoveOnlyWhenAsked) {
    auto a = arrayOf({0xFF, 0xFF, 0xFF, 0xFF});
    // The same bytes differ by reader: a short is unsigned and gives 65535, an int is signed and
    // gives -1.
    EXPECT_EQ(BaseFunctions::ReadShort(a), 65535);
    EXPECT_EQ(BaseFunctions::ReadInt(a), -1);
    EXPECT_EQ(a->position(), 0u);
    EXPECT_EQ(BaseFunctions::ReadShort(a, true), 65535);
    EXPECT_EQ(a->position(), 2u);
    // Bytes past the end read as 0 and raise nothing.
    EXPECT_EQ(BaseFunctions::ReadInt(a, true), 0xFFFF);
    EXPECT_EQ(a->position(), 6u);
    EXPECT_EQ(BaseFunctions::ReadShort(a), 0);
    EXPECT_EQ(BaseFunctions::ReadInt64Str(a), "0_0_0_0_0_0_0_0");
    // ReadInt64 is stricter than the other readers: with 7 of 8 bytes it gives NaN instead of
    // filling up with 0.
    EXPECT_TRUE(std::isnan(BaseFunctions::ReadInt64(arrayOf({1, 0, 0, 0, 0, 0, 0}))));
    EXPECT_THROW(BaseFunctions::ReadInt(std::shared_ptr<rt::ByteArray>()), rt::TypeError);
}

TEST(BaseFunctions, SixtyFourBitIdFormsConvertBothWays) {
    // One id in its forms: eight bytes with the lowest first, those bytes as decimal numbers, the
    // low and high 32 bits in hex without leading zeros, and the signed amount.
    struct Case {
        std::vector<uint8_t> bytes;
        std::string decimal;
        std::string hex;
        double amount;
    };
    // In the second case the high half is 2, so the amount is 2 * 4294967296 + 1 = 8589934593. The
    // last case fills just the low half and must stay positive, while a set top bit in the high
    // half makes the amount negative.
    const std::vector<Case> cases = {
        {{1, 0, 0, 0, 0, 0, 0, 0}, "1_0_0_0_0_0_0_0", "1_0", 1},
        {{1, 0, 0, 0, 2, 0, 0, 0}, "1_0_0_0_2_0_0_0", "1_2", 8589934593.0},
        {std::vector<uint8_t>(8, 0xFF), "255_255_255_255_255_255_255_255", "ffffffff_ffffffff", -1},
        {{0, 0, 0, 0, 0, 0, 0, 0x80}, "0_0_0_0_0_0_0_128", "0_80000000", -9223372036854775808.0},
        {{0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         "254_255_255_255_255_255_255_255",
         "fffffffe_ffffffff",
         -2},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0},
         "255_255_255_255_0_0_0_0",
         "ffffffff_0",
         4294967295.0},
    };
    for (const Case& c : cases) {
        // Read at an offset, so the position is honoured.
        std::vector<uint8_t> framed = {9, 9};
        framed.insert(framed.end(), c.bytes.begin(), c.bytes.end());
        auto a = arrayOf(framed);
        a->setPosition(2);
        EXPECT_EQ(BaseFunctions::ReadInt64Str(a), c.decimal);
        EXPECT_EQ(BaseFunctions::ReadInt64Str2(a), c.hex);
        EXPECT_EQ(BaseFunctions::ReadInt64(a), c.amount) << c.decimal;
        // Three reads without the flag leave the position at 2. With the flag it moves over the 8
        // bytes to 10.
        EXPECT_EQ(a->position(), 2u);
        EXPECT_EQ(BaseFunctions::ReadInt64Str2(a, true), c.hex);
        EXPECT_EQ(a->position(), 10u);
        a->setPosition(2);
        BaseFunctions::ReadInt64Str(a, true);
        EXPECT_EQ(a->position(), 10u);

        // Both texts lead back to the same eight bytes, with the position at 0 so that the result
        // can be read or sent at once.
        auto fromDecimal = BaseFunctions::ReadStrToInt64(c.decimal);
        EXPECT_EQ(bytes(fromDecimal), c.bytes) << c.decimal;
        EXPECT_EQ(fromDecimal->position(), 0u);
        auto fromHex = BaseFunctions::ReadStrInt642(c.hex);
        EXPECT_EQ(bytes(fromHex), c.bytes) << c.hex;
        EXPECT_EQ(fromHex->position(), 0u);

        auto lo = arrayOf(c.bytes);
        // ReadInt is signed, so its value is masked to 32 bits before it is compared with the
        // unsigned low half: -1 becomes 4294967295.
        EXPECT_EQ(BaseFunctions::Int64toLoDword(lo),
                  BaseFunctions::ReadInt(arrayOf(c.bytes)) & 0xFFFFFFFFu);
        // Unlike the readers above, this one moves the position without being asked, by the 4
        // bytes it read.
        EXPECT_EQ(lo->position(), 4u);
    }
}

TEST(BaseFunctions, IdTextsFromData) {
    // Too few parts fill the first bytes and leave the rest 0.
    EXPECT_EQ(bytes(BaseFunctions::ReadStrToInt64("1_2")),
              (std::vector<uint8_t>{1, 2, 0, 0, 0, 0, 0, 0}));
    // A part keeps its low eight bits: 256 becomes 0 and -1 becomes 255.
    EXPECT_EQ(bytes(BaseFunctions::ReadStrToInt64("256_-1")),
              (std::vector<uint8_t>{0, 255, 0, 0, 0, 0, 0, 0}));
    // A part that is no number counts as 0, and parts after the eighth are ignored.
    EXPECT_EQ(bytes(BaseFunctions::ReadStrToInt64("x_1_2_3_4_5_6_7_8_9")),
              (std::vector<uint8_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    // The hex form must have exactly two parts. Anything else gives an empty array, so callers can
    // tell a bad text by its length.
    EXPECT_EQ(BaseFunctions::ReadStrInt642("12")->length(), 0u);
    EXPECT_EQ(BaseFunctions::ReadStrInt642("1_2_3")->length(), 0u);
    // The half that is no hex number becomes 0. The other may carry "0x", and its 16 lands in byte
    // 4, where the high half starts.
    EXPECT_EQ(bytes(BaseFunctions::ReadStrInt642("zz_0x10")),
              (std::vector<uint8_t>{0, 0, 0, 0, 16, 0, 0, 0}));
    EXPECT_EQ(bytes(BaseFunctions::IntToInt64(0x12345678)),
              (std::vector<uint8_t>{0x78, 0x56, 0x34, 0x12, 0, 0, 0, 0}));

    auto hi = arrayOf({1, 0, 0, 0, 2, 0, 0, 0});
    // The high half starts at byte 4. Reading it leaves the position behind all 8 bytes and the
    // array in little-endian order, which matters to whoever reads on.
    EXPECT_EQ(BaseFunctions::Int64toHiDword(hi), 2u);
    EXPECT_EQ(hi->position(), 8u);
    EXPECT_EQ(hi->byteOrder(), rt::ByteOrder::LittleEndian);
    // These two split the bit pattern of the double and not its value: 1.0 is 3FF00000 00000000 in
    // IEEE 754, so the low half is 0.
    EXPECT_EQ(BaseFunctions::NumbertoLoDword(1.0), 0u);
    EXPECT_EQ(BaseFunctions::NumbertoHiDword(1.0), 0x3FF00000u);
    // The first four bytes make the address in the order they are stored, and a fifth is ignored.
    // With fewer than four it throws.
    EXPECT_EQ(BaseFunctions::inttoip(arrayOf({10, 20, 30, 40, 50})), "10.20.30.40");
    EXPECT_THROW(BaseFunctions::inttoip(arrayOf({10, 20, 30})), rt::TypeError);
}

TEST(BaseFunctions, NumbersPlayersType) {
    // Characters that are no digits are dropped, so "1a2" gives 12 and "0x1F" gives 1. Full-width
    // digits count as digits, but a minus before one is lost. Values wrap at 32 bits: 4294967297
    // is 2^32 + 1 and gives 1.
    const std::vector<std::pair<std::string, int32_t>> cases = {
        {"123", 123}, {"-5", -5}, {"１２３", 123}, {"12abc", 12}, {"1a2", 12},       {" 7", 7},
        {"-１", 1},   {"abc", 0}, {"", 0},         {"0x1F", 1},   {"4294967297", 1},
    };
    for (const auto& [text, want] : cases) EXPECT_EQ(BaseFunctions::StrtoInt(text), want) << text;
    // Zeros fill the number up to the width, and a longer number is not cut. The width is capped
    // at 4096, so a huge one cannot ask for a gigabyte of zeros.
    EXPECT_EQ(BaseFunctions::ExtInt(7, 3), "007");
    EXPECT_EQ(BaseFunctions::ExtInt(1234, 2), "1234");
    EXPECT_EQ(BaseFunctions::ExtInt(1, 1 << 30).size(), 4096u);
}

TEST(BaseFunctions, DirectionsClockwiseFromUp) {
    struct Case {
        int sx, sy, tx, ty, dir;
    };
    // Screen coordinates: y grows downwards, so a target at (0, -10) lies up and is 0. The numbers
    // go clockwise in steps of 45 degrees. Equal points give 0, and a target less than a degree
    // off straight down is still 4.
    const std::vector<Case> cases = {
        {5, 5, 5, 5, 0},     {0, 0, 0, -10, 0}, {0, 0, 10, -10, 1}, {0, 0, 10, 0, 2},
        {0, 0, 10, 10, 3},   {0, 0, 0, 10, 4},  {0, 0, -10, 10, 5}, {0, 0, -10, 0, 6},
        {0, 0, -10, -10, 7}, {0, 0, 1, 100, 4}, {0, 0, -1, 100, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BaseFunctions::CalcTitleDir(c.sx, c.sy, c.tx, c.ty), c.dir)
            << c.tx << "," << c.ty;
}

TEST(BaseFunctions, TransformXMLDataCutsAfterTheFirstElement) {
    // What stands before the first element is kept, and the nested <a/> does not end the cut
    // early. It falls after </root>, so "xyz" goes.
    EXPECT_EQ(BaseFunctions::TransformXMLData("<!-- c --><root><a/></root>xyz"),
              "<!-- c --><root><a/></root>");
    EXPECT_EQ(BaseFunctions::TransformXMLData("<?xml version='1.0'?><r>中</r><r/>"),
              "<?xml version='1.0'?><r>中</r>");
    EXPECT_EQ(BaseFunctions::TransformXMLData("<root a='1'></root>"), "<root a='1'>");
    EXPECT_EQ(BaseFunctions::TransformXMLData(""), "");
    // Text with no complete element comes back as it is.
    EXPECT_EQ(BaseFunctions::TransformXMLData("<!"), "<!");
    EXPECT_EQ(BaseFunctions::TransformXMLData("<!a><!b><c></c>"), "<!a><!b><c></c>");
}

// A small class that can be copied by its fields. A copy reads them through describeFields and
// writes them through assignField, so both must use the same names. A field missing from the
// second would be refused with false.
class Sample : public rt::Object {
public:
    double level = 0;
    std::string name;
    void describeFields(rt::FieldVisitor& v) const override {
        v.field("level", rt::Value(level));
        v.field("name", rt::Value(name));
    }
    bool assignField(std::string_view field, const rt::Value& value) override {
        if (field == "level")
            level = value.toNumber();
        else if (field == "name")
            name = value.toString();
        else
            return false;
        return true;
    }
};

// Has no content; it is there to occupy a class name that belongs to another type.
class Other : public rt::Object {};
// A class no other case registers: the registry of class names lasts the whole process.
class Newcomer : public rt::Object {};

TEST(BaseFunctions, DeepCloneKeepsTheClass) {
    auto s = std::make_shared<Sample>();
    s->level = 3;
    s->name = "x";
    // cloneObject copies the fields into a plain object and loses the class, while deepClone below
    // gives a new Sample.
    const rt::Value plain = BaseFunctions::cloneObject(rt::Value(s));
    EXPECT_TRUE(plain.isObject());
    EXPECT_EQ(plain["level"], rt::Value(3));

    const rt::Value copy = BaseFunctions::deepClone(s);
    auto back = copy.instanceAs<Sample>();
    ASSERT_TRUE(back);
    EXPECT_NE(back.get(), s.get());
    EXPECT_EQ(back->level, 3);
    EXPECT_EQ(back->name, "x");
    // The first deepClone registered the class under its own name. The second must find that entry
    // and leave it unchanged, since the name is how the class is recognised when the copy is
    // rebuilt.
    const std::string alias = rt::registeredAlias(typeid(Sample));
    EXPECT_EQ(alias, s->className());
    BaseFunctions::deepClone(s);
    EXPECT_EQ(rt::registeredAlias(typeid(Sample)), alias);
    EXPECT_TRUE(BaseFunctions::cloneObject(rt::Value()).isNull());
}

TEST(BaseFunctions, DeepCloneGivesNullOnAnyError) {
    // Nesting beyond the copier's depth limit fails inside the copy.
    auto root = rt::Array::make({});
    auto at = root;
    // Each round puts a new array inside the last one, ten levels more than the copier accepts.
    for (int i = 0; i < rt::DeepCopier::kMaxDepth + 10; ++i) {
        auto next = rt::Array::make({});
        at->push(rt::Value(next));
        at = next;
    }
    // The capture has to be in place before the copy, because the failure shows up as a trace and
    // not as an exception.
    testsupport::LogCapture log;
    EXPECT_TRUE(BaseFunctions::deepClone(root).isNull());
    ASSERT_FALSE(log.traces().empty());
    // rfind with position 0 tests for a prefix: the result is 0 if the trace begins with the text.
    EXPECT_EQ(log.traces().back().rfind("deepClone ", 0), 0u);
}

TEST(BaseFunctions, RegisterClassTakesTheLongNameWhenTheNameIsTaken) {
    Newcomer s;
    // Other takes Newcomer's name first. In the reverse order the name would be free and the long
    // form would not be used.
    rt::registerClass<Other>(s.className());
    BaseFunctions::registerClass(s);
    EXPECT_EQ(rt::registeredAlias(typeid(Newcomer)), s.className() + ":/:" + s.className());
}

TEST(BaseFunctions, Durations) {
    // Minutes do not roll over into hours, so 3600 seconds are "60:00", and 0 gives an empty text.
    // A negative number is read as unsigned: -1 is 4294967295 seconds, which is 71582788 minutes
    // and 15 seconds.
    const std::vector<std::pair<int32_t, std::string>> minutes = {
        {0, ""},       {5, "00:05"},    {59, "00:59"},    {60, "01:00"},
        {61, "01:01"}, {3600, "60:00"}, {6000, "100:00"}, {-1, "71582788:15"},
    };
    for (const auto& [t, want] : minutes)
        EXPECT_EQ(BaseFunctions::secondtominutetime(t), want) << t;
    // Here hours are split off but days are not: 360000 seconds are 100 hours.
    const std::vector<std::pair<int32_t, std::string>> full = {
        {0, ""},
        {59, "00:00:59"},
        {60, "00:01:00"},
        {3599, "00:59:59"},
        {3600, "01:00:00"},
        {86399, "23:59:59"},
        {360000, "100:00:00"},
    };
    for (const auto& [t, want] : full) EXPECT_EQ(BaseFunctions::secondtofulltime(t), want) << t;
}

TEST(BaseFunctions, ClockTextsInTheLocalZone) {
    auto clock = std::make_shared<rt::FakeClock>();  // UTC+8
    rt::Clock::install(clock);
    EXPECT_EQ(BaseFunctions::futuretime_toString(0), "1970-01-01 08:00:00");
    EXPECT_EQ(BaseFunctions::time_toString(0), "1970-01-01 08:00:00");
    EXPECT_EQ(BaseFunctions::daytime_toString(0), "1970-01-01");
    // The largest unsigned 32-bit second. Taken as signed it would be -1 and land just before
    // 1970.
    EXPECT_EQ(BaseFunctions::futuretime_toString(4294967295u), "2106-02-07 14:28:15");
    // 2024-01-01 23:59:30 local time.
    clock->setWall(rt::FakeClock::kDefaultWallStart + (15 * 3600 + 59 * 60 + 30) * 1000.0);
    // The argument is an offset in seconds from the current time, not a date: 60 seconds after
    // 23:59:30 the text passes midnight and starts again at 00.
    EXPECT_EQ(BaseFunctions::time_toString24hours(0), "23:59:30");
    EXPECT_EQ(BaseFunctions::time_toString24hours(60), "00:00:30");
    EXPECT_EQ(BaseFunctions::gettimestr(), "2024-01-01 23:59:30");
    EXPECT_EQ(BaseFunctions::gettimestr2(), "20240101235930");
    // The clock is global to the process, so the fake one is taken out for the tests that follow.
    rt::Clock::install(nullptr);
}

TEST(BaseFunctions, Encodings) {
    EXPECT_EQ(BaseFunctions::urlencodeGB2312(""), "");
    EXPECT_EQ(BaseFunctions::urlencodeGB2312("a-b c"), "a-b%20c");
    // The escapes are the UTF-8 bytes of the character, E4 B8 AD, whatever the method's name says.
    // Of the signs in this text just "~" is escaped.
    EXPECT_EQ(BaseFunctions::urlencodeGB2312("中@*_+-./~"), "%E4%B8%AD@*_+-./%7E");
    EXPECT_EQ(BaseFunctions::stringtogb2312("中文"), "中文");
    // UTF-8 bytes that were read as GBK come back as the right text.
    const std::string utf8 = "éé";  // C3 A9 C3 A9: two GBK characters
    const std::string misread = rt::decodeTextAll(reinterpret_cast<const uint8_t*>(utf8.data()),
                                                  utf8.size(), rt::Charset::Cp936);
    // The text is turned back into its GBK bytes, which are the original C3 A9 C3 A9, and these
    // are then read as UTF-8.
    EXPECT_EQ(BaseFunctions::stringtoutf8(misread), utf8);
}

TEST(BaseFunctions, PasswordDigests) {
    EXPECT_EQ(BaseFunctions::passwordCrc32("密码abc"), 0xEAE507C0u);
    // The standard check value of CRC-32, so this is the common variant of the checksum.
    EXPECT_EQ(BaseFunctions::passwordCrc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(BaseFunctions::passwordCypto("secret"), "9e49de6499a889eba3175ef471a4e339");
    // The password is digested as its GBK bytes.
    EXPECT_EQ(BaseFunctions::passwordCypto("密码"), "befab9f62cf2e8e90c8adf3452f3c181");

    auto key = arrayOf({1, 2, 3});
    // The position is put at the end on purpose. The same digest after setting it to 0 shows that
    // the whole key is used, wherever its position stands.
    key->setPosition(3);
    auto d = BaseFunctions::passwdCypto("secret", key);
    EXPECT_EQ(d->length(), 16u);
    // The digest is returned with its position behind the last byte, so a caller that reads from
    // it has to go back to 0 first.
    EXPECT_EQ(d->position(), 16u);
    std::string hex;
    // The high four bits of a byte give the first hex digit, the low four the second.
    for (uint8_t b : d->vector())
        hex += "0123456789abcdef"[b >> 4], hex += "0123456789abcdef"[b & 15];
    EXPECT_EQ(hex, "b6350caeedf47e04162896d0a9bc8736");
    key->setPosition(0);
    EXPECT_EQ(BaseFunctions::passwdCypto("secret", key)->vector(), d->vector());
    EXPECT_THROW(BaseFunctions::passwdCypto("secret", std::shared_ptr<rt::ByteArray>()),
                 rt::TypeError);
}


TEST(BaseFunctions, DrawrectOutlinesTheRectangleAndLeavesNoLineStyle) {
    starling::native::Graphics g;
    // The negative height runs upwards from y = 20 to -20, so the bounds start at the smaller
    // corner and are 40 high.
    BaseFunctions::drawrect(g, 10, 20, 30, -40, 0xFF0000);
    EXPECT_EQ(g.bounds(), (starling::geom::Rectangle{10, -20, 30, 40}));
    // The line style is none afterwards: further lines draw nothing.
    g.lineTo(500, 500);
    EXPECT_EQ(g.bounds(), (starling::geom::Rectangle{10, -20, 30, 40}));

    // Corners beyond the int range do not overflow.
    starling::native::Graphics far;
    // The right edge lies at 4294967294, twice the largest int. The width comes out whole because
    // the corners are added as doubles.
    BaseFunctions::drawrect(far, 2147483647, 0, 2147483647, 1, 0);
    EXPECT_EQ(far.bounds().width, 2147483647.0);
}

}  // namespace
