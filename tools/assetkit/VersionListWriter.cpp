#include "assetkit/VersionListWriter.h"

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
        if (!v || !(v->isString() || v->isNumeric()))
            throw rt::ArgumentError("version of \"" + key + "\" is no text");
        out += "  <item file=\"" + AtlasWriter::escape(key) + "\" ver=\"" +
               AtlasWriter::escape(v->toString()) + "\"/>\n";
    }
    out += "</versions>\n";
    return out;
}

std::vector<uint8_t> VersionListWriter::fileList(std::string_view json, bool zlib) {
    if (!rt::JSON::parse(json).isObject()) throw rt::ArgumentError("a file list is a JSON object");
    std::vector<uint8_t> text = rt::encodeText(json, rt::Charset::Cp936);
    if (!zlib) return text;
    return Deflate::pack(text);
}

}  // namespace assetkit
