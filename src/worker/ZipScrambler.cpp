/*
 * XORs a buffer in place, by whole words or byte by byte with a repeating key; since XOR undoes
 * itself, a second run with the same key restores the data.
 */
#include "worker/ZipScrambler.h"

#include <algorithm>
#include <cstring>

namespace worker {

void decodeZip(std::span<uint8_t> buffer, int32_t& length, uint32_t key) {
    // A length of 10 becomes 8, leaving bytes 8 and 9 alone; -3 becomes 0 and the call returns.
    length -= length % 4;
    if (length <= 0) return;
    const size_t words = std::min<size_t>(static_cast<size_t>(length), buffer.size()) / 4;
    uint8_t keyBytes[4] = {static_cast<uint8_t>(key), static_cast<uint8_t>(key >> 8),
                           static_cast<uint8_t>(key >> 16), static_cast<uint8_t>(key >> 24)};
    uint32_t k;
    std::memcpy(&k, keyBytes, 4);  // the key's bytes in little-endian order, as a native word
    uint8_t* p = buffer.data();
    for (size_t i = 0; i < words; ++i, p += 4) {
        uint32_t w;
        // Copying through memcpy keeps this valid when p is not aligned for a 32-bit word.
        std::memcpy(&w, p, 4);
        w ^= k;
        std::memcpy(p, &w, 4);
    }
}

void encodeZip(std::span<uint8_t> buffer, int32_t length, std::span<const uint8_t> key) {
    if (key.empty() || length <= 0) return;
    const size_t n = std::min<size_t>(static_cast<size_t>(length), buffer.size());
    for (size_t i = 0; i < n; ++i) buffer[i] ^= key[i % key.size()];
}

}  // namespace worker
