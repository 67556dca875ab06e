// The two routines that scramble and descramble archives for the load worker. The scrambled
// form XORs every whole 32-bit little-endian word of the file with a 32-bit key; the 1 to 3
// bytes after the last whole word stay as they are.
#pragma once

#include <cstdint>
#include <span>

namespace worker {

// Descrambles buffer in place. `length` is first rounded toward zero to a multiple of 4 and
// written back; then each little-endian word below it (and inside the buffer) is XORed with
// `key`. Nothing happens past the buffer, whatever the length says.
void decodeZip(std::span<uint8_t> buffer, int32_t& length, uint32_t key);

// Byte i of the first `length` bytes (at most the buffer) is XORed with byte i mod the key's
// length of `key`. Nothing happens with an empty key.
void encodeZip(std::span<uint8_t> buffer, int32_t length, std::span<const uint8_t> key);

}  // namespace worker
