/*
 * Exercises rt::ByteArray through its public calls: typed reads and writes at a moving position,
 * index access, text, copying between arrays, and compression with zlib, raw deflate and LZMA.
 * Most cases build an array from literal bytes, run a call, then check the bytes, the length and
 * the position together, since a call can return the right value and still leave the position
 * wrong. Failures go through expectError, which checks both the exception type and its numeric ID.
 * Compression is tested by round trips, by fixed streams from other tools, and by handing output
 * to xz and python3 through temporary files. The tests share no array; the cap on uncompressed
 * size is static, so the test that lowers it puts it back at its end.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "rt/ByteArray.h"

namespace {

using Bytes = std::vector<uint8_t>;
using rt::ByteArray;

ByteArray make(Bytes b, rt::ByteOrder order = rt::ByteOrder::BigEndian) {
    ByteArray a(std::move(b));
    a.setByteOrder(order);
    return a;
}

// E has to be named at the call because it cannot be deduced from the arguments. Only E and types
// derived from it are caught, so an exception of another type leaves this function and GoogleTest
// reports it as a failure of the running test. The failures recorded here are non-fatal, and the
// caller goes on to check the state after the throw.
template <class E>
void expectError(const std::function<void()>& f, int id) {
    try {
        f();
        ADD_FAILURE() << "no error thrown";
    } catch (const E& e) {
        EXPECT_EQ(e.errorID(), id) << e.message();
    }
}

TEST(ByteArray, StartsEmptyAndBigEndian) {
    ByteArray a;
    EXPECT_EQ(a.length(), 0u);
    EXPECT_EQ(a.position(), 0u);
    EXPECT_EQ(a.bytesAvailable(), 0u);
    EXPECT_EQ(a.endian(), "bigEndian");
    a.setEndian(rt::Endian::LITTLE);
    EXPECT_EQ(a.byteOrder(), rt::ByteOrder::LittleEndian);
    EXPECT_EQ(a.endian(), "littleEndian");
    // An unknown name throws and must leave the order set before it, little-endian here, rather
    // than fall back to the default.
    expectError<rt::ArgumentError>([&] { a.setEndian("middleEndian"); }, 2008);
    EXPECT_EQ(a.endian(), "littleEndian");
}

TEST(ByteArray, ReadsDecodeBothByteOrders) {
    using rt::ByteOrder;
    // A double can hold each expected value exactly, the 64-bit ones included, because they all
    // stay below 2^53. That lets one table cover signed, unsigned and floating reads with plain
    // equality. For example, 01 80 read little-endian is 0x8001 = 32769, which as a signed short
    // is 32769 - 65536 = -32767.
    struct Case {
        Bytes bytes;
        ByteOrder order;
        std::function<double(ByteArray&)> read;
        double expected;
    };
    auto BE = ByteOrder::BigEndian, LE = ByteOrder::LittleEndian;
    const Case cases[] = {
        {{0xFF}, BE, [](ByteArray& a) { return a.readByte(); }, -1},
        {{0xFF}, BE, [](ByteArray& a) { return a.readUnsignedByte(); }, 255},
        {{0x02}, BE, [](ByteArray& a) { return a.readBoolean(); }, 1},
        {{0x90, 0xC3}, LE, [](ByteArray& a) { return a.readUnsignedShort(); }, 50064},
        {{0x90, 0xC3}, BE, [](ByteArray& a) { return a.readUnsignedShort(); }, 0x90C3},
        {{0xFF, 0xFF}, BE, [](ByteArray& a) { return a.readShort(); }, -1},
        {{0x01, 0x80}, LE, [](ByteArray& a) { return a.readShort(); }, -32767},
        {{0x12, 0x34, 0x56, 0x78}, BE, [](ByteArray& a) { return a.readInt(); }, 0x12345678},
        {{0x12, 0x34, 0x56, 0x78}, LE, [](ByteArray& a) { return a.readInt(); }, 0x78563412},
        {{0xFF, 0xFF, 0xFF, 0xFE}, BE, [](ByteArray& a) { return a.readInt(); }, -2},
        {{0xFF, 0xFF, 0xFF, 0xFF}, LE, [](ByteArray& a) { return a.readUnsignedInt(); }, 4294967295.0},
        {{0x3F, 0xC0, 0, 0}, BE, [](ByteArray& a) { return a.readFloat(); }, 1.5},
        {{0, 0, 0xC0, 0x3F}, LE, [](ByteArray& a) { return a.readFloat(); }, 1.5},
        {{0x40, 0x09, 0x21, 0xFB, 0x54, 0x44, 0x2D, 0x18}, BE, [](ByteArray& a) { return a.readDouble(); },
         3.141592653589793},
        {{1, 0, 0, 0, 2, 0, 0, 0}, LE, [](ByteArray& a) { return double(a.readInt64()); }, 8589934593.0},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE}, BE,
         [](ByteArray& a) { return double(a.readInt64()); }, -2},
        {{0, 0, 0, 1, 0, 0, 0, 0}, BE, [](ByteArray& a) { return double(a.readUnsignedInt64()); },
         4294967296.0},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        ByteArray a = make(cases[i].bytes, cases[i].order);
        EXPECT_EQ(cases[i].read(a), cases[i].expected) << "case " << i;
        // Each row holds exactly the bytes its read needs, so the position must end at the row's
        // size. A read that consumed too few or too many bytes would fail here even with the right
        // value.
        EXPECT_EQ(a.position(), cases[i].bytes.size()) << "case " << i;
    }
}

TEST(ByteArray, WritesStoreLowBitsInTheArrayOrder) {
    ByteArray be;
    // 300 is 0x12C, so the byte stored is 0x2C = 44. In the same way 0x11234 loses its top digit
    // and is stored as 12 34.
    be.writeByte(300);
    be.writeShort(0x11234);
    be.writeInt(-1);
    be.writeUnsignedInt(0x01020304);
    be.writeBoolean(true);
    EXPECT_EQ(be.vector(), (Bytes{44, 0x12, 0x34, 0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3, 4, 1}));

    ByteArray le;
    le.setEndian("littleEndian");
    le.writeShort(0x1234);
    le.writeInt64(-2);
    le.writeFloat(1.5);
    le.writeDouble(-0.25);
    le.writeFloat(1e300);  // beyond float range: infinity
    // Writes advance the same position that reads use, so without this rewind the first read would
    // start at the end and throw.
    le.setPosition(0);
    EXPECT_EQ(le.readUnsignedShort(), 0x1234u);
    EXPECT_EQ(le.readInt64(), -2);
    EXPECT_EQ(le.readFloat(), 1.5);
    EXPECT_EQ(le.readDouble(), -0.25);
    EXPECT_EQ(le.readFloat(), INFINITY);
    // The reads above would also succeed if both directions used the wrong order. Looking at the
    // first stored byte pins the layout: the low byte of 0x1234 comes first.
    EXPECT_EQ(le.vector()[0], 0x34);
}

TEST(ByteArray, ReadsPastTheEndThrowAndKeepThePosition) {
    struct Read {
        const char* name;
        // Fewest bytes the read must find before it can succeed. For readUTF that is the two-byte
        // length prefix, not the text behind it.
        size_t need;
        std::function<void(ByteArray&)> read;
    };
    const Read reads[] = {
        {"readByte", 1, [](ByteArray& a) { a.readByte(); }},
        {"readBoolean", 1, [](ByteArray& a) { a.readBoolean(); }},
        {"readShort", 2, [](ByteArray& a) { a.readShort(); }},
        {"readUnsignedShort", 2, [](ByteArray& a) { a.readUnsignedShort(); }},
        {"readInt", 4, [](ByteArray& a) { a.readInt(); }},
        {"readUnsignedInt", 4, [](ByteArray& a) { a.readUnsignedInt(); }},
        {"readFloat", 4, [](ByteArray& a) { a.readFloat(); }},
        {"readDouble", 8, [](ByteArray& a) { a.readDouble(); }},
        {"readInt64", 8, [](ByteArray& a) { a.readInt64(); }},
        {"readUTF", 2, [](ByteArray& a) { a.readUTF(); }},
        {"readMultiByte", 9, [](ByteArray& a) { a.readMultiByte(9, "gb2312"); }},
        {"readUTFBytes", 9, [](ByteArray& a) { a.readUTFBytes(9); }},
        {"readBytes", 9, [](ByteArray& a) {
             ByteArray dst;
             a.readBytes(dst, 0, 9);
         }},
    };
    for (const auto& r : reads) {
        // one byte short, at the end, and far past it
        for (size_t start : {9 - r.need, size_t{8}, size_t{20}}) {
            // The array holds 8 bytes, so starting at 9 - need leaves need - 1 of them: readInt
            // starts at 5 and finds 3. A fresh array for each start keeps one failed read from
            // affecting the next.
            ByteArray a = make({1, 2, 3, 4, 5, 6, 7, 8});
            a.setPosition(static_cast<uint32_t>(start));
            expectError<rt::EOFError>([&] { r.read(a); }, 2030);
            EXPECT_EQ(a.position(), start) << r.name;
        }
    }
    // A string whose declared length runs past the end leaves the position on its length.
    ByteArray a = make({0, 7, 'a', 'b'});
    // The prefix 0, 7 asks for seven bytes and two remain. The position must return to 0, not stay
    // at 2 behind the prefix that was already read.
    expectError<rt::EOFError>([&] { a.readUTF(); }, 2030);
    EXPECT_EQ(a.position(), 0u);
}

TEST(ByteArray, PositionPastTheEndZeroFillsOnWrite) {
    ByteArray a;
    a.setPosition(3);
    // The position may lie beyond the length. The available count is then 0, not a wrapped
    // unsigned difference, and the array grows only when something is written.
    EXPECT_EQ(a.bytesAvailable(), 0u);
    a.writeByte(7);
    EXPECT_EQ(a.vector(), (Bytes{0, 0, 0, 7}));
    EXPECT_EQ(a.position(), 4u);
    expectError<rt::RangeError>([&] {
        // The write would end at 0xFFFFFFF4, which still fits in 32 bits, so the expected error
        // does not rest on a sum that wraps. Without it the gap would have to be filled with
        // almost 4 GiB of zeros.
        a.setPosition(0xFFFFFFF0u);
        a.writeInt(1);
    }, 2006);
}

TEST(ByteArray, LengthSetterFillsCutsAndMovesThePosition) {
    ByteArray a = make({9, 9});
    a.setPosition(2);
    a.setLength(5);
    EXPECT_EQ(a.vector(), (Bytes{9, 9, 0, 0, 0}));
    EXPECT_EQ(a.position(), 2u);
    a.setPosition(4);
    // Cutting to one byte while the position is 4 pulls the position back to the new end, 1.
    // Growing, as above, leaves it alone.
    a.setLength(1);
    EXPECT_EQ(a.vector(), (Bytes{9}));
    EXPECT_EQ(a.position(), 1u);
    a.clear();
    EXPECT_EQ(a.length(), 0u);
    EXPECT_EQ(a.position(), 0u);
    // A capacity of 0 shows that clear() gives the storage back, where setting the length to 0
    // would not have to.
    EXPECT_EQ(a.vector().capacity(), 0u);
}

TEST(ByteArray, IndexAccessIgnoresThePosition) {
    ByteArray a = make({10, 20});
    a.setPosition(1);
    EXPECT_EQ(a.get(0), std::optional<uint8_t>(10));
    EXPECT_EQ(a.get(2), std::nullopt);
    EXPECT_EQ(a.get(-1), std::nullopt);
    // A missing index gives a different result through each accessor: nullopt from get, 0 from
    // getInt and NaN from getNumber. The 0 looks the same as a stored zero, so only the other two
    // can tell a caller that the index is out of range.
    EXPECT_EQ(a.getInt(2), 0);
    EXPECT_TRUE(std::isnan(a.getNumber(2)));
    EXPECT_EQ(a.getNumber(1), 20.0);

    a.set(4, 300);  // extends with zeros, stores the low 8 bits
    EXPECT_EQ(a.vector(), (Bytes{10, 20, 0, 0, 44}));
    a.set(-1, 5);  // ignored
    struct Case {
        double v;
        uint8_t stored;
    };
    // Numbers are truncated toward zero and then reduced to their low 8 bits: 300.7 becomes 300
    // and stores 44, and -3.7 becomes -3 and stores 253, where rounding down would give 252.
    // 4294967297 is 2^32 + 1 and stores 1. NaN and infinity store 0.
    for (Case c : {Case{-1, 255}, Case{300.7, 44}, Case{-3.7, 253}, Case{NAN, 0}, Case{INFINITY, 0},
                   Case{4294967297.0, 1}, Case{1e20, 0}}) {
        a.setNumber(0, c.v);
        EXPECT_EQ(a.getInt(0), c.stored) << c.v;
    }
    EXPECT_EQ(a.position(), 1u);
    EXPECT_EQ(a.length(), 5u);
}

TEST(ByteArray, TextReadsAndWrites) {
    ByteArray a;
    a.writeMultiByte("中文", "gb2312");
    a.writeByte(0);
    a.writeByte('x');
    a.writeUTF("héllo");
    a.writeUTFBytes("\xEF\xBB\xBF" "ok");
    a.writeByte(0);
    a.writeByte('z');
    a.setPosition(0);
    // The two characters take four bytes in gb2312, followed by the zero and the 'x'. The text
    // stops at the zero, but the position moves by the full six, so the next read starts on the
    // length prefix of the string.
    EXPECT_EQ(a.readMultiByte(6, "gb2312"), "中文");  // consumes all six bytes
    EXPECT_EQ(a.position(), 6u);
    EXPECT_EQ(a.vector()[6], 0);  // length of "héllo" is big-endian
    // The prefix counts UTF-8 bytes, not characters: "héllo" has five characters and six bytes.
    EXPECT_EQ(a.vector()[7], 6);
    EXPECT_EQ(a.readUTF(), "héllo");
    EXPECT_EQ(a.readUTFBytes(7), "ok");  // mark skipped, text ends at the zero
    EXPECT_EQ(a.bytesAvailable(), 0u);

    ByteArray le;
    le.setEndian("littleEndian");
    le.writeUTF("ab");
    // The length prefix follows the array's byte order, so a reader must set the same order before
    // calling readUTF.
    EXPECT_EQ(le.vector(), (Bytes{2, 0, 'a', 'b'}));
    le.setPosition(0);
    EXPECT_EQ(le.readUTF(), "ab");
}

TEST(ByteArray, WriteUTFRejectsMoreThan65535Bytes) {
    ByteArray a;
    a.writeUTF(std::string(65535, 'a'));
    // 65535 bytes of text plus the two-byte prefix, the longest string that the prefix can
    // describe.
    EXPECT_EQ(a.length(), 65537u);
    expectError<rt::RangeError>([&] { a.writeUTF(std::string(65536, 'a')); }, 2006);
    std::string chinese;
    for (int i = 0; i < 21846; ++i) chinese += "中";  // 21846 characters, 65538 bytes
    expectError<rt::RangeError>([&] { a.writeUTF(chinese); }, 2006);
    // Both rejected strings must leave no trace, not even a prefix, so the length and position are
    // those of the first write.
    EXPECT_EQ(a.length(), 65537u);
    EXPECT_EQ(a.position(), 65537u);
}

TEST(ByteArray, ReadBytesGrowsTheDestination) {
    ByteArray src = make({1, 2, 3, 4, 5});
    src.setPosition(1);
    ByteArray dst = make({9});
    dst.setPosition(1);
    // Bytes 2 and 3 go to index 3 of an array of length 1, so indexes 1 and 2 are filled with
    // zeros. The source position advances from 1 to 3, while the destination's own position plays
    // no part and stays put.
    src.readBytes(dst, 3, 2);
    EXPECT_EQ(dst.vector(), (Bytes{9, 0, 0, 2, 3}));
    EXPECT_EQ(dst.position(), 1u);
    EXPECT_EQ(src.position(), 3u);
    src.readBytes(dst);  // all available, at offset 0
    EXPECT_EQ(dst.vector(), (Bytes{4, 5, 0, 2, 3}));
    EXPECT_EQ(src.bytesAvailable(), 0u);

    ByteArray self = make({1, 2, 3, 4});
    self.setPosition(2);
    // Source and destination overlap and the array also grows. The bytes 3, 4 at index 2 move to
    // index 3; a plain forward copy would overwrite the 4 before reading it and end in 3, 3, 3.
    self.readBytes(self, 3);
    EXPECT_EQ(self.vector(), (Bytes{1, 2, 3, 3, 4}));
}

TEST(ByteArray, WriteBytesTakesARangeOfTheSource) {
    ByteArray src = make({1, 2, 3, 4, 5});
    ByteArray a;
    a.writeBytes(src, 1, 2);
    a.writeBytes(src, 3);  // to the end
    a.writeBytes(src, 5);  // nothing
    EXPECT_EQ(a.vector(), (Bytes{2, 3, 4, 5}));
    // An offset equal to the length is valid and writes nothing, but one past it throws. So does a
    // range that starts inside and ends outside, such as 4 + 2 = 6 in a source of 5. Neither
    // writes part of the data.
    expectError<rt::RangeError>([&] { a.writeBytes(src, 6); }, 2006);
    expectError<rt::RangeError>([&] { a.writeBytes(src, 4, 2); }, 2006);
    EXPECT_EQ(a.length(), 4u);
    a.setPosition(1);
    // The whole array is the source, whatever its position, and it lands at index 1 over itself.
    // The source bytes must survive the overlap: copying forward one at a time would spread the
    // first 2 over the rest.
    a.writeBytes(a);  // from itself
    EXPECT_EQ(a.vector(), (Bytes{2, 2, 3, 4, 5}));
}

TEST(ByteArray, ToStringAndCloneKeepThePosition) {
    ByteArray a = make({0xEF, 0xBB, 0xBF, 'h', 'i'}, rt::ByteOrder::LittleEndian);
    a.setPosition(4);
    // Text is taken from the start of the array whatever the position, and the leading UTF-8 mark
    // is dropped from the result.
    EXPECT_EQ(a.toString(), "hi");
    EXPECT_EQ(a.position(), 4u);
    auto c = a.clone();
    EXPECT_EQ(c->vector(), a.vector());
    // The clone takes over the bytes and the byte order but starts at position 0, although the
    // original stands at 4.
    EXPECT_EQ(c->position(), 0u);
    EXPECT_EQ(c->endian(), "littleEndian");
}

// ---- compression ----------------------------------------------------------------------------

Bytes sampleData(size_t n, bool random) {
    Bytes b(n);
    // The fixed seed yields the same bytes on each call, so a failing case can be repeated.
    // Without random, the data repeats a 24-byte run of UTF-8 text, which compresses very well.
    std::mt19937 rng(7);
    for (size_t i = 0; i < n; ++i) b[i] = random ? uint8_t(rng()) : uint8_t("中文测试，你好 abc"[i % 24]);
    return b;
}

TEST(ByteArray, CompressionRoundTrips) {
    for (auto alg : {"zlib", "deflate", "lzma"}) {
        struct Case {
            Bytes data;
            bool compressible;
        };
        for (const Case& c : {Case{{'x'}, false}, Case{sampleData(5000, false), true},
                              Case{sampleData(3000, true), false},
                              Case{sampleData(1 << 20, false), true}}) {
            ByteArray a(c.data);
            // A position other than 0 shows that compress takes the whole array, not just the
            // bytes from the position on. Afterwards the position is at the end of the packed
            // data, and uncompress sets it to 0.
            a.setPosition(1);
            a.compress(alg);
            EXPECT_EQ(a.position(), a.length()) << alg;
            if (c.compressible) {
                EXPECT_LT(a.length(), c.data.size() / 4) << alg;
            }
            a.uncompress(alg);
            EXPECT_EQ(a.position(), 0u);
            EXPECT_TRUE(a.vector() == c.data) << alg << " size " << c.data.size();
        }
        ByteArray empty;
        // An empty array stays empty in both directions: no header is written for it, and
        // uncompress accepts it without an error.
        empty.compress(alg);
        EXPECT_EQ(empty.length(), 0u);
        empty.uncompress(alg);
        EXPECT_EQ(empty.length(), 0u);
    }
    ByteArray a(sampleData(100, false));
    a.compress();  // zlib by default
    EXPECT_EQ(a.vector()[0], 0x78);
    expectError<rt::ArgumentError>([&] { a.compress("brotli"); }, 2008);
}

TEST(ByteArray, LzmaHeaderLayout) {
    ByteArray a(sampleData(70000, false));
    a.compress("lzma");
    const Bytes& b = a.vector();
    // This check has to be fatal, because the comparison below builds a range from the first 13
    // bytes.
    ASSERT_GE(b.size(), 13u);
    // One properties byte, a four-byte dictionary size and an eight-byte uncompressed size, the
    // last two little-endian. Here the dictionary is 0x00100000, 1 MiB, and the size bytes 70 11
    // 01 give 0x11170 = 70000. The size does not depend on the array's byte order, which is
    // big-endian here.
    EXPECT_EQ(Bytes(b.begin(), b.begin() + 13),
              (Bytes{0x5D, 0x00, 0x00, 0x10, 0x00, 0x70, 0x11, 0x01, 0x00, 0, 0, 0, 0}));
}

TEST(ByteArray, UncompressReadsStreamsOfOtherTools) {
    // python3 -c "import zlib; print(zlib.compress(b'hello hello hello zlib').hex())"
    ByteArray z(Bytes{0x78, 0x9c, 0xcb, 0x48, 0xcd, 0xc9, 0xc9, 0x57, 0xc8, 0x40, 0x22, 0xab, 0x72,
                      0x32, 0x93, 0x00, 0x5f, 0x9f, 0x08, 0x4e});
    z.uncompress("zlib");
    EXPECT_EQ(z.toString(), "hello hello hello zlib");

    // the same through zlib.compressobj(wbits=-15), of b'raw deflate raw deflate'
    ByteArray d(Bytes{0x2b, 0x4a, 0x2c, 0x57, 0x48, 0x49, 0x4d, 0xcb, 0x49, 0x2c, 0x49, 0x55, 0x28,
                      0x42, 0xb0, 0x01});
    d.uncompress("deflate");
    EXPECT_EQ(d.toString(), "raw deflate raw deflate");

    // printf 'lzma with an end marker' | xz --format=lzma, which writes an 8 MiB dictionary,
    // an unknown size (all FF) and an end marker; the size is filled in here.
    Bytes x = {0x5d, 0x00, 0x00, 0x80, 0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x00, 0x36,
               0x1e, 0x89, 0xdd, 0x7d, 0x49, 0x86, 0xee, 0x1c, 0xa1, 0xb8, 0xe1, 0xbb, 0x91, 0xe0, 0x40,
               0xc1, 0x24, 0xdd, 0x27, 0x6d, 0xb3, 0x1d, 0xdd, 0x5d, 0x7c, 0x41, 0x37, 0xff, 0xd3, 0x01,
               0x40, 0x00};
    ByteArray unknownSize(x);
    // A size of all FF means "unknown" in this format, and uncompress refuses it even though the
    // stream has an end marker.
    expectError<rt::IOError>([&] { unknownSize.uncompress("lzma"); }, 2058);
    // Bytes 5 to 12 hold the size. Once they say 23, the length of the text, the same stream
    // decodes, with its end marker still in place.
    for (int i = 5; i < 13; ++i) x[i] = 0;
    x[5] = 23;
    ByteArray l(x);
    l.uncompress("lzma");
    EXPECT_EQ(l.toString(), "lzma with an end marker");
}

TEST(ByteArray, FailedUncompressThrowsAndKeepsTheBytes) {
    auto packed = [](const char* alg, size_t n) {
        ByteArray a(sampleData(n, false));
        a.compress(alg);
        return a.vector();
    };
    auto cut = [](const Bytes& b, size_t drop) { return Bytes(b.begin(), b.end() - long(drop)); };
    // Takes its bytes by value, so the caller's copy stays intact for the other cases. The XOR
    // mask is not zero, so the chosen byte always changes.
    auto flip = [](Bytes b, size_t at) {
        b[at] ^= 0x55;
        return b;
    };
    Bytes lzma = packed("lzma", 4000);
    struct Case {
        const char* what;
        const char* alg;
        Bytes bytes;
    };
    // The LZMA rows aim at single header fields. The size 4000 is stored as A0 0F from byte 5, so
    // adding 1 to byte 6 declares 4256, more than the stream holds. Flipping byte 9 sets bits
    // worth 2^32 and up, and byte 12 is the top byte of the size. Offsets 13 and 30 lie behind the
    // header, in the packed data. For zlib, dropping two bytes leaves the packed data whole and
    // removes half of its four-byte checksum, which must still fail.
    const Case cases[] = {
        {"garbage", "zlib", {1, 2, 3, 4, 5, 6}},
        {"truncated zlib", "zlib", cut(packed("zlib", 4000), 10)},
        {"zlib without its checksum", "zlib", cut(packed("zlib", 4000), 2)},
        {"damaged zlib checksum", "zlib", flip(packed("zlib", 4000), packed("zlib", 4000).size() - 1)},
        {"raw deflate as zlib", "zlib", packed("deflate", 100)},
        {"truncated deflate", "deflate", cut(packed("deflate", 4000), 5)},
        {"garbage deflate", "deflate", {0xFF, 0xFF, 0xFF}},
        {"short lzma header", "lzma", Bytes(lzma.begin(), lzma.begin() + 12)},
        {"lzma size over 4 GiB", "lzma", flip(lzma, 9)},
        {"lzma size in byte 12", "lzma", flip(lzma, 12)},
        {"bad lzma properties", "lzma", [&] { Bytes b = lzma; b[0] = 225; return b; }()},
        {"truncated lzma", "lzma", cut(lzma, 20)},
        {"lzma declaring more", "lzma", [&] { Bytes b = lzma; b[6] += 1; return b; }()},
        {"damaged lzma body", "lzma", flip(flip(lzma, 13), 30)},
    };
    for (const auto& c : cases) {
        ByteArray a(c.bytes);
        // Position 2 is neither the start nor the end, so the check below would notice a reset to
        // either.
        a.setPosition(2);
        expectError<rt::IOError>([&] { a.uncompress(c.alg); }, 2058);
        EXPECT_TRUE(a.vector() == c.bytes) << c.what;
        EXPECT_EQ(a.position(), 2u) << c.what;
    }
}

TEST(ByteArray, UncompressedSizeIsCapped) {
    // The cap belongs to the class, not to one array, so it applies to each uncompress in the
    // process until it is changed again. It is inclusive: 1000 bytes fit and 1001 do not.
    // Compressing 1001 bytes still works.
    ByteArray::setMaxUncompressedSize(1000);
    for (auto alg : {"zlib", "deflate", "lzma"}) {
        ByteArray fits(Bytes(1000, 7));
        fits.compress(alg);
        fits.uncompress(alg);
        EXPECT_EQ(fits.length(), 1000u) << alg;

        ByteArray over(Bytes(1001, 7));
        over.compress(alg);
        Bytes packed = over.vector();
        expectError<rt::IOError>([&] { over.uncompress(alg); }, 2058);
        EXPECT_TRUE(over.vector() == packed) << alg;
    }
    // An LZMA header that declares too much fails before any decoding.
    ByteArray declared(Bytes{0x5D, 0, 0, 0x10, 0, 0xE9, 0x03, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // The size bytes E9 03 are 0x3E9 = 1001, one above the cap.
    expectError<rt::IOError>([&] { declared.uncompress("lzma"); }, 2058);
    // Later tests in the same process unpack up to 1 MiB and would fail under the small cap. The
    // checks above are non-fatal, so a failed one still reaches this line; an ASSERT would return
    // before it.
    ByteArray::setMaxUncompressedSize(ByteArray::kDefaultMaxUncompressedSize);
}

// ---- against the command-line tools ---------------------------------------------------------

bool haveTool(const std::string& name) {
    // The shell's "command -v" exits with 0 when it finds the name. Its output is discarded to
    // keep it out of the test log.
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Owns a temporary directory for one test and removes it on destruction, also when an ASSERT
// returns early. The process ID in the name keeps parallel test processes apart, but two objects
// alive in one process would share the directory, so use one at a time. A round is write(), then a
// tool that reads in() and fills out(), then read().
class ToolFiles {
public:
    ToolFiles() {
        dir_ = std::filesystem::temp_directory_path() /
               ("rt-bytearray-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    ~ToolFiles() { std::filesystem::remove_all(dir_); }
    std::string in() const { return (dir_ / "in").string(); }
    std::string out() const { return (dir_ / "out").string(); }
    void write(const Bytes& b) const {
        // The stream closes when the function returns, so the data is on file before the tool
        // starts. Opening it also empties the file from the round before.
        std::ofstream f(in(), std::ios::binary);
        f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
    Bytes read() const {
        std::ifstream f(out(), std::ios::binary);
        // Stream-buffer iterators take the raw bytes; formatted input would skip those that look
        // like white space.
        return Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path dir_;
};

TEST(ByteArray, LzmaOutputDecodesWithXz) {
    if (!haveTool("xz")) GTEST_SKIP() << "xz is not installed";
    ToolFiles files;
    for (Bytes data : {Bytes{'a'}, sampleData(100000, false), sampleData(5000, true)}) {
        ByteArray a(data);
        a.compress("lzma");
        files.write(a.vector());
        // Fatal, because comparing the output of a failed run would say nothing about the data.
        // The redirection empties the output file on each round, so no earlier result can pass for
        // a new one.
        ASSERT_EQ(std::system(("xz --format=lzma -d -c " + files.in() + " > " + files.out()).c_str()), 0);
        EXPECT_TRUE(files.read() == data) << data.size();
    }
}

TEST(ByteArray, ZlibOutputDecodesWithPython) {
    if (!haveTool("python3")) GTEST_SKIP() << "python3 is not installed";
    ToolFiles files;
    Bytes data = sampleData(20000, false);
    // The second value is zlib's window argument: 15 expects the zlib header and checksum, and -15
    // expects a raw deflate stream without them.
    for (auto [alg, wbits] : {std::pair{"zlib", "15"}, std::pair{"deflate", "-15"}}) {
        ByteArray a(data);
        a.compress(alg);
        files.write(a.vector());
        // The script stands in double quotes for the shell, so the Python code inside may only use
        // single quotes. It writes to sys.stdout.buffer because the plain text stream does not
        // accept bytes.
        std::string cmd = "python3 -c \"import sys, zlib; sys.stdout.buffer.write(zlib.decompress("
                          "open(sys.argv[1], 'rb').read(), " + std::string(wbits) + "))\" " +
                          files.in() + " > " + files.out();
        ASSERT_EQ(std::system(cmd.c_str()), 0) << alg;
        EXPECT_TRUE(files.read() == data) << alg;
    }
}

}  // namespace
