// Writing the kit's files into application folders. These are plain writes that make the
// missing folders: the runtime's writers refuse paths under the application folder, which is
// exactly where the kit puts a world.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace assetkit {

// rt::IOError when the file cannot be written.
void writeFile(const std::string& path, std::span<const uint8_t> bytes);
void writeFile(const std::string& path, std::string_view text);

}  // namespace assetkit
