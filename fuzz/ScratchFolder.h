// The fuzz targets' own temporary folders: a new one for the process, removed when it exits. It
// lies in memory where there is a memory file system: the game flushes every file it saves to
// the disk, and on a busy shared disk one such flush held an input for over a minute.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace fuzzsupport {

// A new folder named <name>-XXXXXX (the X made unique).
inline std::string scratchFolder(const std::string& name) {
    namespace fs = std::filesystem;
    // Never destroyed: the exit handler runs after the statics are gone.
    static std::vector<std::string>* made = [] {
        auto* folders = new std::vector<std::string>;
        std::atexit([] {
            std::error_code ec;
            for (const auto& f : *made) fs::remove_all(f, ec);
        });
        return folders;
    }();
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / (name + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) std::abort();
    made->push_back(pattern);
    return pattern;
}

}  // namespace fuzzsupport
