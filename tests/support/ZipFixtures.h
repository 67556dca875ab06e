// Test archives made at test time by the two real ZIP writers: Info-ZIP's zip and Python's
// zipfile. Nothing here is committed as a blob.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/TempDir.h"

namespace ziptest {

using Entries = std::vector<std::pair<std::string, std::string>>;  // name, content

// The bytes of a file.
std::vector<uint8_t> readBytes(const std::string& path);

// Writes the entries as files below <dir>/in and runs `zip <options> out.zip <names>` there
// (names in the given order); with `streamed`, the archive is written to a pipe instead, so
// zip uses data descriptors and ZIP64 sizes. Answers the archive.
std::vector<uint8_t> infoZip(const testsupport::TempDir& dir, const Entries& entries,
                             const std::string& options = "-q", bool streamed = false);

// One entry for Python's zipfile: method 0 stored, 8 deflated, 12 bzip2.
struct PyEntry {
    std::string name;
    std::string content;
    int method = 8;
};
// The archive zipfile writes; with `unseekable` it writes to a stream it cannot seek back in,
// so every entry gets a data descriptor.
std::vector<uint8_t> pythonZip(const testsupport::TempDir& dir, const std::vector<PyEntry>& entries,
                               bool unseekable = false);

// Content that deflates well but is not trivial: `n` bytes of numbered lines.
std::string lines(size_t n, int seed = 0);

}  // namespace ziptest
