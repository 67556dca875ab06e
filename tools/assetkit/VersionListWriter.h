// Version lists:
//   - the XML version table: a JSON object of file keys to version texts, written as
//       <versions><item file="ui_ui_base.vmpk" ver="3"/>...</versions> in the object's order;
//   - file version lists ("filesversion.json", "lastversion.json"): a UTF-8 JSON source written
//     as gb2312 text, optionally as one zlib stream.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace assetkit {

class VersionListWriter {
public:
    // rt::ArgumentError when the source is not an object of texts.
    static std::string versions(std::string_view json);
    // rt::ArgumentError when the source is no JSON object.
    static std::vector<uint8_t> fileList(std::string_view json, bool zlib);
    // The JSON source of a content folder's file list; rt::ArgumentError when it is no folder.
    static std::string contentList(const std::string& folder);
};

}  // namespace assetkit
