// Uncompresses the input as zlib, raw deflate and LZMA. A failure must throw IOError and leave
// the array as it was; a success must leave the position at 0 and survive a zlib round trip.
// Then reads the input as an activity record file (in a temporary documents folder): a failure
// must be IOError 2058 with the file left as it was; a text read must be written and read back
// the same.
//
// Seeds (fuzz/seeds/fuzz_uncompress/) were made with:
//   python3 -c "import zlib; open('zlib', 'wb').write(zlib.compress(b'seed text seed text'))"
//   python3 -c "import zlib; c = zlib.compressobj(wbits=-15);
//     open('deflate', 'wb').write(c.compress(b'raw seed raw seed') + c.flush())"
//   printf 'lzma seed lzma seed' | xz --format=lzma > lzma, then bytes 5-12 set to the size
//     (19, LE64) with python3
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "rt/ByteArray.h"
#include "rt/FileRoots.h"
#include "rt/FileUtil.h"
#include "ui/active/yunData.h"

namespace {

// The record of id "f" in a temporary documents folder, removed at exit.
void recordFolder() {
    static const bool made = [] {
        const std::string r = fuzzsupport::scratchFolder("vomira_fuzz_record");
        rt::FileRoots::set({r + "/app", r + "/storage", r + "/documents"});
        return true;
    }();
    (void)made;
}

void asRecord(const std::vector<uint8_t>& input) {
    recordFolder();
    const std::string file = ui::active::yunData::recordFile("f");
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
    std::string text;
    try {
        text = ui::active::yunData::getChatLog("f");
    } catch (const rt::IOError& e) {
        if (e.errorID() != 2058 || rt::readFileBytes(file, 1 << 24) != input) std::abort();
        return;
    }
    ui::active::yunData::setChatLog("f", text);
    if (ui::active::yunData::getChatLog("f") != text) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool capped = (rt::ByteArray::setMaxUncompressedSize(1 << 20), true);
    (void)capped;
    const std::vector<uint8_t> input(data, data + size);
    for (auto alg : {rt::CompressionAlgorithm::Zlib, rt::CompressionAlgorithm::Deflate,
                     rt::CompressionAlgorithm::Lzma}) {
        rt::ByteArray a(data, size);
        const auto start = static_cast<uint32_t>(size / 2);
        a.setPosition(start);
        try {
            a.uncompress(alg);
        } catch (const rt::IOError& e) {
            if (e.errorID() != 2058 || a.vector() != input || a.position() != start) std::abort();
            continue;
        }
        if (a.position() != 0 || a.length() > rt::ByteArray::maxUncompressedSize()) std::abort();
        if (alg == rt::CompressionAlgorithm::Zlib) {
            std::vector<uint8_t> plain = a.vector();
            a.compress(alg);
            a.uncompress(alg);
            if (a.vector() != plain) std::abort();
        }
    }
    asRecord(input);
    return 0;
}
