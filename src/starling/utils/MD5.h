// The MD5 message digest (RFC 1321) as 32 lower-case hexadecimal digits. Texts are digested as
// their GBK bytes, which is what the login server signs and checks.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rt/ByteArray.h"

namespace starling::utils {

class MD5 {
public:
    MD5() = delete;

    // The digest of the text's GBK bytes.
    static std::string hash(std::string_view s);
    // The digest of every byte of s, whatever its position (null throws the null-reference
    // error).
    static std::string hashBytes(const std::shared_ptr<rt::ByteArray>& s);
    static std::string hashBinary(const std::shared_ptr<rt::ByteArray>& s);
    static std::string hashBinary(const rt::ByteArray& s);

    // The padded message as 32-bit words, little-endian within each word, with the 0x80 end
    // mark and the 64-bit bit length in the last two words of the last block.
    static std::vector<int32_t> createBlocks(const rt::ByteArray& s);

    // The four auxiliary functions and the step of RFC 1321.
    using AuxFunction = int32_t (*)(int32_t x, int32_t y, int32_t z);
    static int32_t f(int32_t x, int32_t y, int32_t z);
    static int32_t g(int32_t x, int32_t y, int32_t z);
    static int32_t h(int32_t x, int32_t y, int32_t z);
    static int32_t i(int32_t x, int32_t y, int32_t z);
    // a + func(b, c, d) + x + t, rotated left by s, plus b (all modulo 2^32).
    static int32_t transform(AuxFunction func, int32_t a, int32_t b, int32_t c, int32_t d,
                             int32_t x, int32_t s, int32_t t);
    static int32_t ff(int32_t a, int32_t b, int32_t c, int32_t d, int32_t x, int32_t s, int32_t t);
    static int32_t gg(int32_t a, int32_t b, int32_t c, int32_t d, int32_t x, int32_t s, int32_t t);
    static int32_t hh(int32_t a, int32_t b, int32_t c, int32_t d, int32_t x, int32_t s, int32_t t);
    static int32_t ii(int32_t a, int32_t b, int32_t c, int32_t d, int32_t x, int32_t s, int32_t t);
};

}  // namespace starling::utils
