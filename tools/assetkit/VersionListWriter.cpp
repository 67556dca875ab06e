/*
 * Turns JSON sources into version lists and scans a folder to make such a source. Both writers
 * parse their source first and refuse it unless it is an object. The XML table is rebuilt from the
 * parsed values, while a file list keeps its source text and changes only in encoding and packing.
 * The folder scan yields JSON text that fileList accepts.
 */
#include "assetkit/VersionListWriter.h"

#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "assetkit/AtlasWriter.h"
#include "assetkit/Deflate.h"
#include "rt/Charset.h"
#include "rt/DynamicObject.h"
#include "rt/Error.h"
#include "rt/Json.h"

namespace assetkit {

std::string VersionListWriter::versions(std::string_view json) {
    rt::Value d = rt::JSON::parse(json);
    if (!d.isObject()) throw rt::ArgumentError("a version table source is an object");
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<versions>\n";
    for (const auto& key : d.asObject()->keys()) {
        const rt::Value* v = d.asObject()->find(key);
        // Numbers pass as well as strings; null, booleans and nested values are refused.
        if (!v || !(v->isString() || v->isNumeric()))
            throw rt::ArgumentError("version of \"" + key + "\" is no text");
        out += "  <item file=\"" + AtlasWriter::escape(key) + "\" ver=\"" +
               AtlasWriter::escape(v->toString()) + "\"/>\n";
    }
    out += "</versions>\n";
    return out;
}

std::vector<uint8_t> VersionListWriter::fileList(std::string_view json, bool zlib) {
    // Parsed only as a check: the text itself is encoded, so spacing and key order stay as given.
    if (!rt::JSON::parse(json).isObject()) throw rt::ArgumentError("a file list is a JSON object");
    std::vector<uint8_t> text = rt::encodeText(json, rt::Charset::Cp936);
    if (!zlib) return text;
    return Deflate::pack(text);
}

std::string VersionListWriter::contentList(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) throw rt::ArgumentError("not a folder: " + folder);
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file()) names.push_back(fs::relative(e.path(), folder).generic_string());
    // Directory iteration has no fixed order; sorting gives the same list for the same files.
    std::sort(names.begin(), names.end());
    auto files = rt::Value::newObject();
    for (const std::string& name : names) {
        std::ifstream in(fs::path(folder) / name, std::ios::binary);
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
        uLong crc = crc32(0L, Z_NULL, 0);
        crc = crc32(crc, bytes.data(), static_cast<uInt>(bytes.size()));
        auto entry = rt::Value::newObject();
        // A double holds any 32-bit CRC exactly; an empty file gets crc 0 and size 0.
        entry.asObject()->set("crc", rt::Value(static_cast<double>(crc)));
        entry.asObject()->set("size", rt::Value(static_cast<double>(bytes.size())));
        files.asObject()->set(name, entry);
    }
    auto list = rt::Value::newObject();
    list.asObject()->set("files", files);
    return rt::JSON::stringify(list);
}

}  // namespace assetkit
