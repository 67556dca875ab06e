// Scrambled archives for the load worker's "extractdecodeCC": any file (a ZIP made with the zip
// tool) with every whole 32-bit little-endian word XORed with the key of an identity text
// "<id>&<version>", the CRC-32 of the id's UTF-8 bytes (no "&": an empty id). The 1 to 3 bytes
// after the last whole word stay as they are.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace assetkit {

class ArchiveWriter {
public:
    static uint32_t key(std::string_view identity);
    static std::vector<uint8_t> scramble(std::span<const uint8_t> archive, std::string_view identity);
};

}  // namespace assetkit
