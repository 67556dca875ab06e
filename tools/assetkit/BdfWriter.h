// Writes BDF data files: the extension length, then the extension and the member's bytes through
// the client's substitution table, so that the client's reader gives the member back.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace assetkit {

class BdfWriter {
public:
    // The data file of `payload` with the member extension ".csv", ".xml" or ".txt" (any case).
    // Any other extension throws rt::ArgumentError: the client would not recognise the file.
    static std::vector<uint8_t> encode(std::string_view extension,
                                       std::span<const uint8_t> payload);
    // A script file of the client's interpreter: the UTF-8 source as gb2312 text in a ".txt"
    // data file. A text gb2312 cannot hold throws.
    static std::vector<uint8_t> encodeScript(std::string_view source);
};

}  // namespace assetkit
