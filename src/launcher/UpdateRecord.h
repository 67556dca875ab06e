// The record "update.info" in the storage folder: the installed resource version and its content
// base, the JSON text in gb2312 of {"ver": <version>, "cdn": <content base>}. The launcher writes
// it after a completed update and sends its version with every check; the login screen shows
// the version.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace launcher {

struct UpdateRecord {
    // The largest record read.
    static constexpr size_t kMaxBytes = size_t{64} << 10;

    std::string ver;
    // Empty when absent or null.
    std::string cdn;

    // The record of these bytes, or none when they are no JSON object with a `ver` that is
    // neither absent nor null.
    static std::optional<UpdateRecord> parse(std::span<const uint8_t> bytes);
    // The record of the file at a native path; none when it is missing or unreadable.
    static std::optional<UpdateRecord> read(const std::string& path);
    // The record's bytes.
    std::vector<uint8_t> encode() const;
};

}  // namespace launcher
