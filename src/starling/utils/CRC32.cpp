/*
 * Folds a range of a buffer's bytes into a running checksum, one table step per byte. The first
 * update overload settles a null pointer and hands other buffers to the second, which clamps the
 * range and computes. The stored value is always a finished checksum, so data split over several
 * calls in order gives the same result as one call.
 */
#include "starling/utils/CRC32.h"

#include <algorithm>

#include "rt/Error.h"

namespace starling::utils {

namespace {

// The start and end of a range given as (start, end), each 0 or missing for its default.
struct Range {
    int64_t start;
    int64_t end;
};

Range rangeOf(const std::vector<int32_t>& arg, int64_t length) {
    const int64_t start = arg.size() > 0 && arg[0] != 0 ? arg[0] : 0;
    const int64_t end = arg.size() > 1 && arg[1] != 0 ? arg[1] : length;
    return {start, end};
}

}  // namespace

std::array<uint32_t, 256> CRC32::initCRCTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        // Bits leave at the low end: entry 128 shifts down to 1 in seven steps, and the eighth
        // gives 0xEDB88320.
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

const std::array<uint32_t, 256>& CRC32::CRCTable() {
    static const std::array<uint32_t, 256> table = initCRCTable();
    return table;
}

void CRC32::update(const std::shared_ptr<rt::ByteArray>& buffer, const std::vector<int32_t>& arg) {
    if (buffer) {
        update(*buffer, arg);
        return;
    }
    // The end defaults to 0 here, so {} and {5} do nothing while {0, 4} throws.
    const Range r = rangeOf(arg, 0);
    if (r.start < r.end) rt::throwNullReference();
}

void CRC32::update(const rt::ByteArray& buffer, const std::vector<int32_t>& arg) {
    const int64_t length = buffer.size();
    Range r = rangeOf(arg, length);
    r.start = std::max<int64_t>(r.start, 0);
    r.end = std::min(r.end, length);
    if (r.start >= r.end) return;
    const auto& table = CRCTable();
    const uint8_t* p = buffer.data();
    // Undoes the inversion that closed the last call; a fresh 0 becomes 0xFFFFFFFF.
    uint32_t c = ~crc32_;
    for (int64_t k = r.start; k < r.end; ++k) c = table[(p[k] ^ c) & 0xFF] ^ (c >> 8);
    crc32_ = ~c;
}

}  // namespace starling::utils
