// Walks arbitrary bytes as a ZIP archive embedded in a larger array: the first 4 bytes give the
// archive's position and the bound of the walk, which may be wrong in every way.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <algorithm>
#include <memory>

#include "rt/ByteArray.h"
#include "worker/LoaderFZip.h"
#include "worker/LoaderFZipEvent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    const uint32_t begin = (data[0] | data[1] << 8) % 64;
    const int64_t length = static_cast<int16_t>(data[2] | data[3] << 8);  // negative too
    rt::ByteArray bytes(data + 4, size - 4);
    auto reader = std::make_shared<worker::LoaderFZip>();
    reader->maxEntryBytes = size_t{4} << 20;
    reader->maxTotalBytes = uint64_t{16} << 20;
    size_t announced = 0;
    reader->addEventListener(worker::LoaderFZipEvent::FILE_LOADED,
                             rt::fn([&announced](worker::LoaderFZipEvent& e) {
                                 ++announced;
                                 if (!e.file || !e.file->content) __builtin_trap();
                                 if (e.file->content->size() != e.file->sizeUncompressed) __builtin_trap();
                             }));
    for (int64_t bound : {length, static_cast<int64_t>(bytes.length())}) {
        bytes.setPosition(begin);
        try {
            reader->loadBytesWithLength(bytes, bound);
        } catch (const std::exception&) {
            // A bad archive is an error naming the fault.
        }
        if (!reader->idle() || reader->getFileCount() > announced) __builtin_trap();
        // The walk never reads past the array (a start past its end stays where it was).
        if (bytes.position() > std::max(begin, bytes.length())) __builtin_trap();
        reader->dispose();
        announced = 0;
    }
    return 0;
}
