// Texture packages: the "VNF" package of members and the ".vmpk" file around it.
//
//   package   "VNF", the version (1; the load worker refuses others), member count (LE32),
//             then per member its name (32 bytes, gb2312, zero padded) and offset (LE32),
//             then the members in order:
//             layout form: 01 00, L (LE32), the zlib-packed gb2312 layout (L = 0: none), T
//             (LE32), the T texture bytes; raw form: the texture bytes alone, which the client
//             reads to the end of the package (so raw members go last)
//   file      the package as one zlib stream, optionally followed by a 16-byte gb2312 check
//             trailer "crc_<CRC-32 of the zlib stream>" padded with zeros
//
// Description (JSON; file names relative to the description's folder):
//
//   {"trailer": true, "version": 1,
//    "members": [{"name": "ui_base.png", "texture": "ui_base.png", "layout": "ui_base.xml"},
//                {"name": "bare.png", "texture": "bare.png"},
//                {"name": "tail.atf", "form": "raw", "texture": "tail.atf"}]}
//
// A member without "layout" (or "layoutText", inline) has L = 0.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace assetkit {

class VmpkWriter {
public:
    struct Member {
        std::string name;
        std::vector<uint8_t> texture;
        // The layout text (UTF-8, written as gb2312 and packed), or none.
        std::optional<std::string> layout;
        bool raw = false;
    };
    struct Package {
        std::vector<Member> members;
        bool trailer = false;
        uint8_t version = 1;
    };

    static std::vector<uint8_t> package(const std::vector<Member>& members, uint8_t version = 1);
    // The file of a package: zlib, then the trailer when asked.
    static std::vector<uint8_t> file(std::span<const uint8_t> package, bool trailer);
    static Package fromSource(std::string_view json, const std::string& baseFolder);
    static std::vector<uint8_t> write(const Package& p) {
        return file(package(p.members, p.version), p.trailer);
    }
};

}  // namespace assetkit
