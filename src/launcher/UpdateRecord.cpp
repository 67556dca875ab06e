/*
 * Converts the installed-version record between its Cp936 JSON bytes and a struct. read loads the
 * file and passes its bytes to parse; both turn an rt::Error into none, so a caller cannot tell a
 * missing file from a malformed one.
 */
#include "launcher/UpdateRecord.h"

#include "rt/Charset.h"
#include "rt/Error.h"
#include "rt/FileUtil.h"
#include "rt/Json.h"
#include "rt/Value.h"

namespace launcher {

std::optional<UpdateRecord> UpdateRecord::parse(std::span<const uint8_t> bytes) {
    try {
        const rt::Value json = rt::JSON::parse(rt::decodeTextAll(bytes.data(), bytes.size(), rt::Charset::Cp936));
        // The object test comes first, so get is called on an object and not on a bare number or
        // text.
        if (!json.isObject() || json.get("ver").isNullish()) return std::nullopt;
        UpdateRecord record;
        record.ver = json.get("ver").toString();
        if (!json.get("cdn").isNullish()) record.cdn = json.get("cdn").toString();
        return record;
    } catch (const rt::Error&) {
        return std::nullopt;
    }
}

std::optional<UpdateRecord> UpdateRecord::read(const std::string& path) {
    std::vector<uint8_t> bytes;
    try {
        bytes = rt::readFileBytes(path, kMaxBytes);
    } catch (const rt::Error&) {
        return std::nullopt;
    }
    return parse(bytes);
}

std::vector<uint8_t> UpdateRecord::encode() const {
    rt::Value info = rt::Value::newObject();
    info.set("ver", rt::Value(ver));
    // Written even when empty; parse then gives back the same empty cdn.
    info.set("cdn", rt::Value(cdn));
    return rt::encodeText(rt::JSON::stringify(info), rt::Charset::Cp936);
}

}  // namespace launcher
