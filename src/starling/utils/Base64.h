// Base64 of RFC 4648 (standard alphabet, "=" padding, no line breaks). Texts go in and come out
// as UTF-8.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "rt/ByteArray.h"

namespace starling::utils {

class Base64 {
public:
    // The class is a static container: constructing it always throws.
    Base64();

    // The 64 alphabet characters in value order, then "=".
    static constexpr std::array<char, 65> BASE64_CHARARR = {
        'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P', 'Q',
        'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z', 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h',
        'i', 'j', 'k', 'l', 'm', 'n', 'o', 'p', 'q', 'r', 's', 't', 'u', 'v', 'w', 'x', 'y',
        'z', '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '+', '/', '='};

    static std::string encode(std::string_view data);
    // All bytes of data, whatever its position; null throws the null-reference error.
    static std::string encodeByteArray(const std::shared_ptr<rt::ByteArray>& data);
    static std::string encodeByteArray(const rt::ByteArray& data);
    static std::string decode(std::string_view data);
    // Characters outside the alphabet count as "A". A last group cut short (text whose length
    // is no multiple of four) reads its missing characters as "=".
    static std::shared_ptr<rt::ByteArray> decodeToByteArray(std::string_view data);
    // The bytes of a well-formed text only: a non-empty multiple of four characters of the
    // alphabet, with at most two "=" at its very end. Anything else gives none (no throw).
    static std::shared_ptr<rt::ByteArray> decodeStrict(std::string_view data);
    // The value of one character: 0 to 63 for the alphabet, 64 for "=", 0 for anything else.
    static int32_t find(int32_t val);
};

}  // namespace starling::utils
