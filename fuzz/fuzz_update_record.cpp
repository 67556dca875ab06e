// The record "update.info" from the storage folder: any bytes give a record or none, and a
// record of plain ASCII texts written back reads as itself.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "launcher/UpdateRecord.h"
#include "rt/Error.h"

namespace {

bool ascii(const std::string& s) {
    for (unsigned char c : s)
        if (c < 0x20 || c > 0x7E) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto record = launcher::UpdateRecord::parse(std::span<const uint8_t>(data, size));
    if (!record) return 0;
    std::vector<uint8_t> bytes;
    try {
        bytes = record->encode();
    } catch (const rt::Error&) {
        // A text gb2312 cannot hold.
        return 0;
    }
    if (!ascii(record->ver) || !ascii(record->cdn)) return 0;
    const auto again = launcher::UpdateRecord::parse(bytes);
    if (!again || again->ver != record->ver || again->cdn != record->cdn) __builtin_trap();
    return 0;
}
