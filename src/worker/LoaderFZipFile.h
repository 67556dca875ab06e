// One entry of a ZIP archive as LoaderFZip reads it from its local file header: the name, the
// sizes and checksum, the extra fields by id, and the content, already inflated and checked.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "rt/ByteArray.h"
#include "rt/Object.h"

namespace worker {

class LoaderFZipFile : public rt::Object {
public:
    // Compression methods the reader knows.
    static constexpr uint16_t kStored = 0;
    static constexpr uint16_t kDeflated = 8;

    explicit LoaderFZipFile(std::string filenameEncoding = "utf-8")
        : filenameEncoding(std::move(filenameEncoding)) {}

    // The entry's name as the archive spells it ("a/b.txt"; a folder ends with "/"), decoded
    // with filenameEncoding unless the entry says it is UTF-8.
    std::string filename;
    std::string filenameEncoding;
    uint16_t versionNumber = 0;
    uint16_t flags = 0;
    uint16_t compressionMethod = kStored;
    // MS-DOS time and date of the last change, as stored.
    uint16_t dosTime = 0;
    uint16_t dosDate = 0;
    uint32_t crc32 = 0;
    uint64_t sizeCompressed = 0;
    uint64_t sizeUncompressed = 0;
    // Bit 3 of the flags: crc and sizes follow the content.
    bool hasDataDescriptor() const { return (flags & 0x0008) != 0; }
    // Extra fields by header id (0x0001 is ZIP64's), each with its data bytes.
    std::map<uint16_t, std::shared_ptr<rt::ByteArray>> extraFields;
    // The inflated content; null after dispose().
    std::shared_ptr<rt::ByteArray> content = std::make_shared<rt::ByteArray>();

    // Clears and drops the content and the extra fields; harmless twice.
    void dispose();
};

}  // namespace worker
