/*
 * Derives a key from an identity text and XORs an archive with it, four bytes at a time. XOR
 * undoes itself, so scrambling the result again with the same identity gives the original bytes
 * back.
 */
#include "assetkit/ArchiveWriter.h"

#include <zlib.h>

namespace assetkit {

uint32_t ArchiveWriter::key(std::string_view identity) {
    // The first "&" ends the id: "7&2" and "7&3" give the same key.
    const size_t amp = identity.find('&');
    const std::string_view id = amp == std::string_view::npos ? std::string_view() : identity.substr(0, amp);
    return static_cast<uint32_t>(
        crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(id.data()), static_cast<uInt>(id.size())));
}

std::vector<uint8_t> ArchiveWriter::scramble(std::span<const uint8_t> archive, std::string_view identity) {
    std::vector<uint8_t> out(archive.begin(), archive.end());
    const uint32_t k = key(identity);
    for (size_t i = 0; i + 4 <= out.size(); i += 4)
        for (size_t b = 0; b < 4; ++b) out[i + b] ^= static_cast<uint8_t>(k >> (8 * b));
    return out;
}

}  // namespace assetkit
