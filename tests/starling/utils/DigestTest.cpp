// MD5, CRC-32 and Base64 against their published test vectors and against vectors of random data
// made by an independent implementation (vectors/make_vectors.py).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "rt/ByteArray.h"
#include "rt/Charset.h"
#include "rt/Error.h"
#include "starling/utils/Base64.h"
#include "starling/utils/CRC32.h"
#include "starling/utils/IntUtil.h"
#include "starling/utils/MD5.h"

namespace {

using starling::utils::Base64;
using starling::utils::CRC32;
using starling::utils::IntUtil;
using starling::utils::MD5;

std::shared_ptr<rt::ByteArray> bytesOf(std::string_view s) {
    return std::make_shared<rt::ByteArray>(s.data(), s.size());
}

// Reads two digits per byte, so "0a1f" gives 0x0a, 0x1f. A lone "-" stands for no data, because an
// empty field could not be read from a line split at blanks.
std::vector<uint8_t> fromHex(const std::string& hex) {
    std::vector<uint8_t> out;
    if (hex == "-") return out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// The digests stay as text; the CRC is turned into a number only when it is compared.
struct Vector {
    std::vector<uint8_t> data;
    std::string md5, crc, base64;
};

// The root falls back to the working directory when the variable is not set. A file that cannot be
// opened gives an empty list and no error here; the minimum count checked in the random data test
// catches that.
std::vector<Vector> loadVectors() {
    const char* root = std::getenv("VOMIRA_SOURCE_DIR");
    std::ifstream in(std::string(root ? root : ".") + "/tests/starling/utils/vectors/digests.txt");
    std::vector<Vector> out;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string data, md5, crc, b64;
        fields >> data >> md5 >> crc >> b64;
        // The Base64 of empty data is empty too, so it has the same "-" mark and is turned back
        // here.
        out.push_back({fromHex(data), md5, crc, b64 == "-" ? "" : b64});
    }
    return out;
}

TEST(MD5, Rfc1321Suite) {
    const std::vector<std::pair<std::string, std::string>> suite = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    // The last two messages, 62 and 80 bytes long, need two blocks, so the state carried from one
    // block to the next is covered as well.
    for (const auto& [text, digest] : suite) EXPECT_EQ(MD5::hash(text), digest) << text;
}

TEST(MD5, TextsHashAsTheirGbkBytes) {
    const std::string text = "中文abc";
    const std::vector<uint8_t> gbk = rt::encodeText(text, rt::Charset::Cp936);
    // Two bytes for each of the two Chinese characters and one for each letter; UTF-8 would take
    // nine, hence the different digest below.
    ASSERT_EQ(gbk.size(), 7u);
    EXPECT_EQ(MD5::hash(text), MD5::hashBinary(rt::ByteArray(gbk)));
    EXPECT_NE(MD5::hash(text), MD5::hashBinary(rt::ByteArray(text.data(), text.size())));
}

TEST(MD5, HashesAllBytesWhateverThePositionAndChecksNull) {
    auto b = bytesOf("abc");
    // The position is at the end, so a hash that read from there would see no data; it must also
    // be left where it was.
    b->setPosition(3);
    EXPECT_EQ(MD5::hashBytes(b), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(b->position(), 3u);
    EXPECT_THROW(MD5::hashBinary(std::shared_ptr<rt::ByteArray>()), rt::TypeError);
}

TEST(MD5, BlockEdges) {
    // 55 bytes fit one block with the end mark and the length; 56 need a second.
    EXPECT_EQ(MD5::createBlocks(rt::ByteArray(std::vector<uint8_t>(55, 'a'))).size(), 16u);
    // The result is counted in 32-bit words, 16 to a block of 64 bytes: 55 + 1 + 8 is exactly 64,
    // while 56 + 1 + 8 is 65 and spills over.
    EXPECT_EQ(MD5::createBlocks(rt::ByteArray(std::vector<uint8_t>(56, 'a'))).size(), 32u);
    EXPECT_EQ(MD5::hash(std::string(55, 'a')), "ef1772b6dff9a122358552954ad0df65");
    EXPECT_EQ(MD5::hash(std::string(56, 'a')), "3b0c8ac703f828b04c6c197006d17218");
}

TEST(IntUtil, HexAndRotation) {
    // By default the lowest byte comes first, the order in which MD5 prints its words; the flag
    // puts the highest byte first.
    EXPECT_EQ(IntUtil::toHex(0x12345678), "78563412");
    EXPECT_EQ(IntUtil::toHex(0x12345678, true), "12345678");
    EXPECT_EQ(IntUtil::toHex(-1), "ffffffff");
    EXPECT_EQ(IntUtil::rol(0x12345678, 0), 0x12345678);
    // A full turn changes nothing. In C++ a plain shift of a 32-bit value by 32 is undefined, so
    // the count has to be handled before shifting.
    EXPECT_EQ(IntUtil::rol(0x12345678, 32), 0x12345678);
    // The top bit comes round to bit 0, giving 2 + 1. A right shift that copied the sign would
    // fill the upper bits instead.
    EXPECT_EQ(IntUtil::rol(static_cast<int32_t>(0x80000001u), 1), 3);
    EXPECT_EQ(IntUtil::ror(3, 1), 0x80000001u);
    EXPECT_EQ(IntUtil::ror(3, 33), 0x80000001u);
}

TEST(CRC32, CheckValueInOneOrTwoSteps) {
    auto digits = bytesOf("123456789");
    CRC32 crc;
    EXPECT_EQ(crc.getValue(), 0u);
    crc.update(digits, {0, 9});
    EXPECT_EQ(crc.getValue(), 0xCBF43926u);

    crc.reset();
    // The end of a range is exclusive: "1234" and then "56789". The second call carries on from
    // the first, so the split does not show in the value.
    crc.update(digits, {0, 4});
    crc.update(digits, {4, 9});
    EXPECT_EQ(crc.getValue(), 0xCBF43926u);
}

TEST(CRC32, RangeDefaultsAndClamping) {
    auto digits = bytesOf("123456789");
    CRC32 whole, fromThree, tail;
    // An end of 0 means the end of the data, so {3, 0} below covers "456789".
    whole.update(digits, {0, 0});
    EXPECT_EQ(whole.getValue(), 0xCBF43926u);
    fromThree.update(digits, {3, 0});
    tail.update(*bytesOf("456789"));
    EXPECT_EQ(fromThree.getValue(), tail.getValue());

    // A range from data never reads past the buffer: it is clamped to it.
    CRC32 wide;
    wide.update(digits, {-5, 1000000});
    EXPECT_EQ(wide.getValue(), 0xCBF43926u);

    CRC32 none;
    // Equal non-zero bounds are an empty range, unlike {0, 0}. A start beyond the end is empty
    // too, and then even a null array is accepted; it raises the error only when there are bytes
    // to read.
    none.update(digits, {5, 5});
    none.update(std::shared_ptr<rt::ByteArray>(), {5, 2});
    EXPECT_EQ(none.getValue(), 0u);
    EXPECT_THROW(none.update(std::shared_ptr<rt::ByteArray>(), {0, 3}), rt::TypeError);
}

TEST(CRC32, TableIsTheReflectedPolynomial) {
    const auto table = CRC32::initCRCTable();
    EXPECT_EQ(table[0], 0u);
    EXPECT_EQ(table[1], 0x77073096u);
    EXPECT_EQ(table[255], 0x2D02EF8Du);
}

TEST(Base64, Rfc4648Vectors) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    // One byte over a multiple of three gives two characters and "==", two bytes give three
    // characters and "=".
    for (const auto& [plain, coded] : cases) {
        EXPECT_EQ(Base64::encode(plain), coded) << plain;
        EXPECT_EQ(Base64::decode(coded), plain) << coded;
    }
}

TEST(Base64, TextRoundTripAndByteArrays) {
    const std::string text = "Hello, 世界! 123 +/=";
    EXPECT_EQ(Base64::decode(Base64::encode(text)), text);
    auto b = bytesOf("foo");
    // Encoding takes the whole array, not just the "o" left after the position.
    b->setPosition(2);
    EXPECT_EQ(Base64::encodeByteArray(b), "Zm9v");
    EXPECT_EQ(Base64::decodeToByteArray("Zm9v")->position(), 0u);
    EXPECT_THROW(Base64::encodeByteArray(std::shared_ptr<rt::ByteArray>()), rt::TypeError);
    try {
        Base64 never;
        FAIL() << "constructed";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.message(), "Base64 class is static container only");
        EXPECT_EQ(e.errorID(), 0);
    }
}

TEST(Base64, LenientDecoding) {
    auto hex = [](const std::shared_ptr<rt::ByteArray>& b) {
        std::string s;
        for (uint8_t c : b->vector())
            s += "0123456789abcdef"[c >> 4], s += "0123456789abcdef"[c & 15];
        return s;
    };
    EXPECT_EQ(Base64::find('A'), 0);
    EXPECT_EQ(Base64::find('/'), 63);
    // The pad is 64, one past the largest digit value, so it cannot be confused with data. A
    // character outside the alphabet gives 0, the same as "A".
    EXPECT_EQ(Base64::find('='), 64);
    EXPECT_EQ(Base64::find(' '), 0);
    // A second character "=" makes the group yield nothing.
    EXPECT_EQ(hex(Base64::decodeToByteArray("Zm9vA===")), "666f6f");
    // A space counts as "A".
    EXPECT_EQ(Base64::decodeToByteArray("Zm 9")->vector(),
              Base64::decodeToByteArray("ZmA9")->vector());
    // A last group cut short reads its missing characters as "=".
    EXPECT_EQ(hex(Base64::decodeToByteArray("Zm9vYg")), "666f6f62");
    EXPECT_EQ(hex(Base64::decodeToByteArray("Zm9vYmE")), "666f6f6261");
    // A single character holds only 6 bits, less than a byte; its second character reads as "=",
    // so the group yields nothing and just "foo" remains.
    EXPECT_EQ(hex(Base64::decodeToByteArray("Zm9vY")), "666f6f");
}

TEST(Digests, RandomDataAgainstIndependentVectors) {
    const std::vector<Vector> vectors = loadVectors();
    // Without this check a missing file would let the loop run zero times and the test pass.
    ASSERT_GE(vectors.size(), 40u);
    for (const Vector& v : vectors) {
        const rt::ByteArray data(v.data);
        EXPECT_EQ(MD5::hashBinary(data), v.md5) << v.data.size();
        CRC32 crc;
        crc.update(data);
        // Compared as numbers, so leading zeros and letter case in the file do not matter.
        EXPECT_EQ(crc.getValue(), std::stoul(v.crc, nullptr, 16)) << v.data.size();
        EXPECT_EQ(Base64::encodeByteArray(data), v.base64) << v.data.size();
        EXPECT_EQ(Base64::decodeToByteArray(v.base64)->vector(), v.data) << v.data.size();
    }
}

}  // namespace
