/*
 * Makes the missing folders and replaces a file's content in one binary write; the text version
 * hands over its bytes unchanged.
 */
#include "assetkit/Output.h"

#include <filesystem>
#include <fstream>

#include "rt/Error.h"

namespace assetkit {

void writeFile(const std::string& path, std::span<const uint8_t> bytes) {
    const std::filesystem::path p(path);
    // A bare name such as "a.txt" has no parent path, so there is no folder to make.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw rt::IOError("cannot write " + path);
}

void writeFile(const std::string& path, std::string_view text) {
    writeFile(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace assetkit
