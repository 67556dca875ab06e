/*
 * Walks the folder tree, collects matching paths, and joins the files' raw bytes in sorted order.
 */
#include "support/LogFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace testsupport {

std::string logFileText(const TempDir& dir) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives the end iterator, so the result is
    // empty.
    for (auto it = fs::recursive_directory_iterator(dir.path(), ec); it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (it->is_regular_file() && name.starts_with("log_") && name.ends_with(".txt")) files.push_back(it->path());
    }
    // Directory order is unspecified; sorting whole paths makes the result repeatable.
    std::sort(files.begin(), files.end());
    std::string out;
    for (const auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        out += s.str();
    }
    return out;
}

}  // namespace testsupport
