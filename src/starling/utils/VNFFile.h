// One decoded texture package ("VNF"): its members' texture bytes and layout documents by member
// key (the member's file name without its last extension). The package layout, all integers
// little-endian and every offset from the package's first byte:
//
//   0            "VNF", version 1, member count (u32)
//   8 + 36 * i   member i: file name (32 bytes, gb2312, zero-padded), offset (u32)
//   at offset    layout form: 01 00, L (u32), L bytes of zlib-packed gb2312 layout XML (L = 0:
//                no layout), T (u32), T texture bytes;
//                raw form (any other first two bytes): the texture bytes run to the package end
//
// The bytes come from files and downloads: every directory entry, offset and length is checked
// against the package before anything is copied, and the member copies together are capped at
// the inflate limit (a raw member that runs on holds every member after it). A package that
// breaks any of this is refused with an error; a layout that is no XML only loses its layout.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rt/ByteArray.h"
#include "rt/Object.h"
#include "rt/Xml.h"
#include "starling/utils/NamedStore.h"

namespace starling::utils {

class VNFFile : public rt::Object {
public:
    static constexpr size_t kHeaderSize = 8;
    static constexpr size_t kEntrySize = 36;
    static constexpr size_t kNameSize = 32;

    std::string className() const override { return "starling.utils::VNFFile"; }

    // Time of the last use (ms of getTimer), set by whoever caches the package.
    uint32_t lasttime = 0;
    // The member count of the header (negative when its top bit is set: no members).
    int32_t filecount = 0;
    // The key the package is cached under; empty until then.
    std::string url;
    // The package bytes while decoding; null afterwards.
    std::shared_ptr<rt::ByteArray> data;
    std::string filename;
    // Member key -> texture bytes (an array of its own per member).
    NamedStore<std::shared_ptr<rt::ByteArray>> filemap;
    // Member key -> layout, only for members that have one.
    NamedStore<rt::Xml> xmlmap;

    // One directory entry as found in the package: where its texture bytes lie, and its layout
    // (null when it has none or the layout is no XML).
    struct Entry {
        std::string key;
        size_t textureAt = 0;
        size_t textureLength = 0;
        rt::Xml layout;
    };
    // The entries of a package of count members, every offset and length checked. RangeError for
    // a directory, offset or length outside the package; IOError for a layout that does not
    // inflate.
    static std::vector<Entry> scan(const rt::ByteArray& package, int32_t count);

    // Fills filemap and xmlmap from data and drops data. The errors of scan, and RangeError for
    // member copies above the cap.
    void decode();
    // Empties every member array and forgets the members and the bytes; harmless twice.
    void dispose();
};

}  // namespace starling::utils
