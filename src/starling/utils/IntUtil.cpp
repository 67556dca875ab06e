/*
 * Writes 32-bit words as hexadecimal text and rotates their bits, working on the unsigned form so
 * that right shifts bring in no sign bits.
 */
#include "starling/utils/IntUtil.h"

#include <bit>

namespace starling::utils {

std::string IntUtil::toHex(int32_t n, bool bigEndian) {
    const auto u = static_cast<uint32_t>(n);
    std::string s;
    s.reserve(8);
    for (int k = 0; k < 4; ++k) {
        // With n = 1 the default order gives "01000000", bigEndian "00000001".
        const int byte = bigEndian ? 3 - k : k;
        const uint32_t b = (u >> (8 * byte)) & 0xFF;
        s += hexChars[b >> 4];
        s += hexChars[b & 0xF];
    }
    return s;
}

int32_t IntUtil::rol(int32_t x, int32_t n) {
    return static_cast<int32_t>(std::rotl(static_cast<uint32_t>(x), n & 31));
}

uint32_t IntUtil::ror(int32_t x, int32_t n) {
    return std::rotr(static_cast<uint32_t>(x), n & 31);
}

}  // namespace starling::utils
