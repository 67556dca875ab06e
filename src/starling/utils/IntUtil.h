// Hexadecimal text and bit rotation of 32-bit words, as the MD5 digest uses them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace starling::utils {

class IntUtil {
public:
    IntUtil() = delete;

    // The sixteen lower-case hexadecimal digits.
    static constexpr std::string_view hexChars = "0123456789abcdef";

    // Eight hexadecimal digits of n, two per byte, high nibble first. The bytes go from the
    // least significant to the most significant unless bigEndian is set.
    static std::string toHex(int32_t n, bool bigEndian = false);
    // x rotated left (rol) or right (ror) by n mod 32 bits.
    static int32_t rol(int32_t x, int32_t n);
    static uint32_t ror(int32_t x, int32_t n);
};

}  // namespace starling::utils
