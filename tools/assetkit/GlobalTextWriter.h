// Writes the client's global text table: one record per text,
//     "@node type=<section> id=<number> str=<text>\r\n"
// in gb2312. The reader trims the section name at both ends and the text at its end, and ends
// each field at the next marker, so the writer refuses what would not read back as written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace assetkit {

struct GlobalText {
    std::string type;  // the section name
    int32_t id = 0;    // the text's number within its section
    std::string str;   // the text (UTF-8)
};

class GlobalTextWriter {
public:
    // The records' text (UTF-8). A section name or text holding a marker ("type=", "id=",
    // "str=", "@node"), a zero character, or blanks that the reader would trim throws
    // rt::ArgumentError naming the record.
    static std::string toText(const std::vector<GlobalText>& records);
    // The records' text in gb2312.
    static std::vector<uint8_t> encode(const std::vector<GlobalText>& records);
    // Records from readable source text: a JSON object of sections, each an object from the
    // text's number to the text, in document order:
    //     {"system": {"1": "欢迎", "2": "再见"}, "login": {"7": "密码错误"}}
    // Anything else throws rt::SyntaxError or rt::ArgumentError.
    static std::vector<GlobalText> fromSource(std::string_view json);
};

}  // namespace assetkit
