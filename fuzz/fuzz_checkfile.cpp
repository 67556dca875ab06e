// Runs arbitrary bytes through the update-files worker's "checkfile" as the newest file list
// (first byte even) or as the installed-files record (odd), against a fixed packaged list and a
// few stored copies. Any input ends in exactly one reply, and nothing is queued on "fail".
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ScratchFolder.h"
#include "launcher/updatefilesworker.h"
#include "rt/ByteArray.h"
#include "rt/Value.h"

namespace fs = std::filesystem;

namespace {

void writeFile(const fs::path& p, const uint8_t* data, size_t size) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(data),
                                             static_cast<std::streamsize>(size));
}

void writeText(const fs::path& p, const std::string& text) {
    writeFile(p, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// A folder of its own for the run, removed at exit.
const fs::path& root() {
    static const fs::path dir = fuzzsupport::scratchFolder("vomira-fuzz-checkfile");
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool capped = [] {
        rt::ByteArray::setMaxUncompressedSize(size_t{8} << 20);
        return true;
    }();
    (void)capped;
    if (size == 0) return 0;
    const fs::path store = root() / "docs" / "store";
    fs::remove_all(root() / "docs");
    writeText(root() / "app" / "filesversion.json",
              R"({"ver":"1","files":{"ui/a.png":{"crc":891568578,"size":3},"config/c.txt":{"crc":"7","size":1}}})");
    writeText(store / "ui" / "a.png", "abc");
    writeText(store / "data" / "b.bin", "xyz");
    const bool asRecord = data[0] & 1;
    writeFile(store / (asRecord ? "lastversion.json" : "filesversion.json"), data + 1, size - 1);
    if (asRecord)
        writeText(store / "filesversion.json",
                  R"({"ver":"2","files":{"ui/a.png":{"crc":5,"size":3},"data/b.bin":{"crc":3951999591,"size":3},"ui/n.png":{"crc":1,"size":9}}})");

    launcher::updatefilesworker w;
    int replies = 0;
    std::string last;
    w.replySink = [&](const std::string& type, const std::string&) {
        ++replies;
        last = type;
    };
    rt::Value base = rt::Value::newObject();
    base.set("plat", rt::Value(data[0] & 2 ? "ios" : "pc"));
    base.set("cdn", rt::Value("http://127.0.0.1/"));
    base.set("rootpath", rt::Value("store"));
    base.set("documentspath", rt::Value((root() / "docs").string()));
    w.base(base);
    w.checkfile((root() / "app" / "filesversion.json").string(), (store / "filesversion.json").string(),
                (store / "lastversion.json").string());
    if (replies != 1) __builtin_trap();
    if (last == "fail" && !w.downloadFiles.empty()) __builtin_trap();
    if (last == "begin" && w.downloadFiles.empty()) __builtin_trap();
    for (const auto& e : w.downloadFiles)
        if (!w.storedPath(e.file)) __builtin_trap();
    return 0;
}
