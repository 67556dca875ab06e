/*
 * Computes the MD5 digest of a text or of bytes as a hex string. Text is first encoded as code
 * page 936, and each entry point ends in the hashBinary that takes a byte array. That one has
 * createBlocks pad the input into blocks of sixteen 32-bit words, runs four rounds of sixteen
 * steps over each block, and carries the four state words from block to block. No state outlives a
 * call.
 */
#include "starling/utils/MD5.h"

#include "rt/Charset.h"
#include "rt/Error.h"
#include "starling/utils/IntUtil.h"

namespace starling::utils {

namespace {

// Sums wrap modulo 2^32, so they are taken on unsigned words.
int32_t add(int32_t a, int32_t b) {
    // Signed overflow is undefined in C++, unsigned wraps: 0x7FFFFFFF plus 1 gives the bits
    // 0x80000000, which is negative as int32_t.
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

std::string MD5::hash(std::string_view s) {
    // The digest depends on this encoding: text beyond ASCII has other bytes in UTF-8 and so
    // another digest. Whoever compares digests must encode the same way.
    return hashBinary(rt::ByteArray(rt::encodeText(s, rt::Charset::Cp936)));
}

std::string MD5::hashBytes(const std::shared_ptr<rt::ByteArray>& s) {
    return hashBinary(s);
}

std::string MD5::hashBinary(const std::shared_ptr<rt::ByteArray>& s) {
    // A null pointer raises the null-reference error here; hashBytes comes through this line as
    // well.
    return hashBinary(rt::deref(s));
}

std::vector<int32_t> MD5::createBlocks(const rt::ByteArray& s) {
    // The bit length is kept in 64 bits, so every length the byte array allows digests right.
    const uint64_t bits = static_cast<uint64_t>(s.size()) * 8;
    // Index of the low length word, placed so that the marker byte and the 64-bit length both fit.
    // 55 bytes are 440 bits, (440 + 64) / 512 is 0, and index 14 makes one block; 56 bytes give 1,
    // index 30 and two blocks.
    const uint64_t lengthWord = 16 * ((bits + 64) / 512) + 14;
    std::vector<uint32_t> words(static_cast<size_t>(lengthWord) + 2, 0);
    const uint8_t* p = s.data();
    // Bytes fill each word from its low end, as MD5 requires: 61 62 63 (hex) become 0x00636261.
    for (size_t k = 0; k < s.size(); ++k)
        words[k >> 2] |= static_cast<uint32_t>(p[k]) << (8 * (k & 3));
    // The marker byte follows the last data byte, turning the word above into 0x80636261. When the
    // size is a multiple of four it starts a fresh word, which is already zero.
    words[s.size() >> 2] |= 0x80u << (8 * (s.size() & 3));
    words[lengthWord] = static_cast<uint32_t>(bits);
    words[lengthWord + 1] = static_cast<uint32_t>(bits >> 32);
    return std::vector<int32_t>(words.begin(), words.end());
}

// Works bit by bit as a choice: where x has a 1 the result takes y, elsewhere z. In g it is z that
// chooses, between x and y.
int32_t MD5::f(int32_t x, int32_t y, int32_t z) {
    return (x & y) | (~x & z);
}
int32_t MD5::g(int32_t x, int32_t y, int32_t z) {
    return (x & z) | (y & ~z);
}
int32_t MD5::h(int32_t x, int32_t y, int32_t z) {
    return x ^ y ^ z;
}
int32_t MD5::i(int32_t x, int32_t y, int32_t z) {
    return y ^ (x | ~z);
}

int32_t MD5::transform(AuxFunction func, int32_t a, int32_t b, int32_t c, int32_t d, int32_t x,
                       int32_t s, int32_t t) {
    // Three sums come before the rotation and b is added after it; moving b inside would change
    // the digest.
    const int32_t tmp = add(add(add(a, func(b, c, d)), x), t);
    return add(IntUtil::rol(tmp, s), b);
}

int32_t MD5::ff(int32_t a, int32_t b, int32_t c, int32_t d, int32_t x, int32_t s, int32_t t) {
    return transform(f, a, b, c, d, x, s, t);
}
int32_t MD5::gg(int32_t a, int32_t b, int32_t c, int32_t d, int32_t x, int32_t s, int32_t t) {
    return transform(g, a, b, c, d, x, s, t);
}
int32_t MD5::hh(int32_t a, int32_t b, int32_t c, int32_t d, int32_t x, int32_t s, int32_t t) {
    return transform(h, a, b, c, d, x, s, t);
}
int32_t MD5::ii(int32_t a, int32_t b, int32_t c, int32_t d, int32_t x, int32_t s, int32_t t) {
    return transform(i, a, b, c, d, x, s, t);
}

std::string MD5::hashBinary(const rt::ByteArray& s) {
    const std::vector<int32_t> x = createBlocks(s);
    int32_t a = 0x67452301;
    int32_t b = static_cast<int32_t>(0xEFCDAB89u);
    int32_t c = static_cast<int32_t>(0x98BADCFEu);
    int32_t d = 0x10325476;
    auto k = [](uint32_t t) { return static_cast<int32_t>(t); };

    // createBlocks returns a multiple of 16 words, so w[15] stays in range, and at least one
    // block, so empty input is digested too.
    for (size_t n = 0; n < x.size(); n += 16) {
        const int32_t aa = a, bb = b, cc = c, dd = d;
        const int32_t* w = x.data() + n;

        // Each step replaces one state word and the next step uses it at once, so the lines can't
        // be reordered. The roles shift by one place per step, and this round takes the words in
        // order.
        a = ff(a, b, c, d, w[0], 7, k(0xd76aa478));
        d = ff(d, a, b, c, w[1], 12, k(0xe8c7b756));
        c = ff(c, d, a, b, w[2], 17, k(0x242070db));
        b = ff(b, c, d, a, w[3], 22, k(0xc1bdceee));
        a = ff(a, b, c, d, w[4], 7, k(0xf57c0faf));
        d = ff(d, a, b, c, w[5], 12, k(0x4787c62a));
        c = ff(c, d, a, b, w[6], 17, k(0xa8304613));
        b = ff(b, c, d, a, w[7], 22, k(0xfd469501));
        a = ff(a, b, c, d, w[8], 7, k(0x698098d8));
        d = ff(d, a, b, c, w[9], 12, k(0x8b44f7af));
        c = ff(c, d, a, b, w[10], 17, k(0xffff5bb1));
        b = ff(b, c, d, a, w[11], 22, k(0x895cd7be));
        a = ff(a, b, c, d, w[12], 7, k(0x6b901122));
        d = ff(d, a, b, c, w[13], 12, k(0xfd987193));
        c = ff(c, d, a, b, w[14], 17, k(0xa679438e));
        b = ff(b, c, d, a, w[15], 22, k(0x49b40821));

        // Here the word index grows by 5 modulo 16, starting at 1: 1, 6, 11, 0 and so on.
        a = gg(a, b, c, d, w[1], 5, k(0xf61e2562));
        d = gg(d, a, b, c, w[6], 9, k(0xc040b340));
        c = gg(c, d, a, b, w[11], 14, k(0x265e5a51));
        b = gg(b, c, d, a, w[0], 20, k(0xe9b6c7aa));
        a = gg(a, b, c, d, w[5], 5, k(0xd62f105d));
        d = gg(d, a, b, c, w[10], 9, k(0x02441453));
        c = gg(c, d, a, b, w[15], 14, k(0xd8a1e681));
        b = gg(b, c, d, a, w[4], 20, k(0xe7d3fbc8));
        a = gg(a, b, c, d, w[9], 5, k(0x21e1cde6));
        d = gg(d, a, b, c, w[14], 9, k(0xc33707d6));
        c = gg(c, d, a, b, w[3], 14, k(0xf4d50d87));
        b = gg(b, c, d, a, w[8], 20, k(0x455a14ed));
        a = gg(a, b, c, d, w[13], 5, k(0xa9e3e905));
        d = gg(d, a, b, c, w[2], 9, k(0xfcefa3f8));
        c = gg(c, d, a, b, w[7], 14, k(0x676f02d9));
        b = gg(b, c, d, a, w[12], 20, k(0x8d2a4c8a));

        // The index now grows by 3 from 5: 5, 8, 11, 14, 1.
        a = hh(a, b, c, d, w[5], 4, k(0xfffa3942));
        d = hh(d, a, b, c, w[8], 11, k(0x8771f681));
        c = hh(c, d, a, b, w[11], 16, k(0x6d9d6122));
        b = hh(b, c, d, a, w[14], 23, k(0xfde5380c));
        a = hh(a, b, c, d, w[1], 4, k(0xa4beea44));
        d = hh(d, a, b, c, w[4], 11, k(0x4bdecfa9));
        c = hh(c, d, a, b, w[7], 16, k(0xf6bb4b60));
        b = hh(b, c, d, a, w[10], 23, k(0xbebfbc70));
        a = hh(a, b, c, d, w[13], 4, k(0x289b7ec6));
        d = hh(d, a, b, c, w[0], 11, k(0xeaa127fa));
        c = hh(c, d, a, b, w[3], 16, k(0xd4ef3085));
        b = hh(b, c, d, a, w[6], 23, k(0x04881d05));
        a = hh(a, b, c, d, w[9], 4, k(0xd9d4d039));
        d = hh(d, a, b, c, w[12], 11, k(0xe6db99e5));
        c = hh(c, d, a, b, w[15], 16, k(0x1fa27cf8));
        b = hh(b, c, d, a, w[2], 23, k(0xc4ac5665));

        // The last round steps by 7 from 0: 0, 7, 14, 5, 12.
        a = ii(a, b, c, d, w[0], 6, k(0xf4292244));
        d = ii(d, a, b, c, w[7], 10, k(0x432aff97));
        c = ii(c, d, a, b, w[14], 15, k(0xab9423a7));
        b = ii(b, c, d, a, w[5], 21, k(0xfc93a039));
        a = ii(a, b, c, d, w[12], 6, k(0x655b59c3));
        d = ii(d, a, b, c, w[3], 10, k(0x8f0ccc92));
        c = ii(c, d, a, b, w[10], 15, k(0xffeff47d));
        b = ii(b, c, d, a, w[1], 21, k(0x85845dd1));
        a = ii(a, b, c, d, w[8], 6, k(0x6fa87e4f));
        d = ii(d, a, b, c, w[15], 10, k(0xfe2ce6e0));
        c = ii(c, d, a, b, w[6], 15, k(0xa3014314));
        b = ii(b, c, d, a, w[13], 21, k(0x4e0811a1));
        a = ii(a, b, c, d, w[4], 6, k(0xf7537e82));
        d = ii(d, a, b, c, w[11], 10, k(0xbd3af235));
        c = ii(c, d, a, b, w[2], 15, k(0x2ad7d2bb));
        b = ii(b, c, d, a, w[9], 21, k(0xeb86d391));

        // Adding the values saved before the rounds links the blocks: the next block starts from
        // these sums, and after the last one they are the digest.
        a = add(a, aa);
        b = add(b, bb);
        c = add(c, cc);
        d = add(d, dd);
    }
    return IntUtil::toHex(a) + IntUtil::toHex(b) + IntUtil::toHex(c) + IntUtil::toHex(d);
}

}  // namespace starling::utils
