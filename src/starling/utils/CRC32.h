// The CRC-32 checksum of ISO-HDLC (the one zlib's crc32 computes), as the resource checks and
// the password checksum use it. One object holds one running checksum.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "rt/ByteArray.h"

namespace starling::utils {

class CRC32 {
public:
    CRC32() = default;

    void reset() { crc32_ = 0; }
    // Adds the bytes of buffer from index arg[0] up to, not including, index arg[1]; a missing
    // or zero arg[0] means 0 and a missing or zero arg[1] the buffer's length. The range is
    // clamped to the buffer, so a range from data never reads past its end. The position is
    // neither used nor changed. A null buffer with a non-empty range throws the null-reference
    // error.
    void update(const std::shared_ptr<rt::ByteArray>& buffer, const std::vector<int32_t>& arg);
    void update(const rt::ByteArray& buffer, const std::vector<int32_t>& arg = {});
    uint32_t getValue() const { return crc32_; }

    // The byte table of the reflected polynomial 0xEDB88320.
    static std::array<uint32_t, 256> initCRCTable();
    static const std::array<uint32_t, 256>& CRCTable();

private:
    uint32_t crc32_ = 0;
};

}  // namespace starling::utils
