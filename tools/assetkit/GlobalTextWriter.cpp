/*
 * Turns a JSON object of sections, each an object of number-to-text pairs, into flat "@node type=…
 * id=… str=…" lines, and those lines into code page 936 bytes. Parsing and writing meet in the
 * GlobalText list: fromSource fills it, and encode passes it through toText before converting the
 * characters. The format has no escaping, so toText checks a record before appending it and throws
 * rt::ArgumentError instead of altering a value.
 */
#include "assetkit/GlobalTextWriter.h"

#include <charconv>

#include "rt/Charset.h"
#include "rt/DynamicObject.h"
#include "rt/Error.h"
#include "rt/Json.h"

namespace assetkit {

namespace {

constexpr std::string_view kMarkers[] = {"type=", "id=", "str=", "@node"};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The index is zero-based and is reported from one, so records[0] is named "global text 1".
[[noreturn]] void refuse(size_t index, const GlobalText& r, std::string_view problem) {
    std::string text = "global text " + std::to_string(index + 1) + " (" + r.type + " " +
                       std::to_string(r.id) + "): ";
    text += problem;
    throw rt::ArgumentError(text);
}

void check(size_t index, const GlobalText& r) {
    for (std::string_view marker : kMarkers) {
        if (r.type.find(marker) != std::string::npos)
            refuse(index, r, "the section name holds a record marker");
        // "@node" ends a text only when a space follows; the text is followed by a line break.
        std::string_view textMarker = marker == "@node" ? "@node " : marker;
        // A text with "@nodes" passes, while "id=" is refused even inside a longer word such as
        // "grid=5".
        if (r.str.find(textMarker) != std::string::npos)
            refuse(index, r, "the text holds a record marker");
    }
    if (r.type.find('\0') != std::string::npos || r.str.find('\0') != std::string::npos)
        refuse(index, r, "a zero character");
    // The empty test must come first, as front() and back() are undefined on an empty string.
    if (!r.type.empty() && (isBlank(r.type.front()) || isBlank(r.type.back())))
        refuse(index, r, "the section name starts or ends with a blank");
    // Leading blanks are accepted here, unlike in section names.
    if (!r.str.empty() && isBlank(r.str.back())) refuse(index, r, "the text ends with a blank");
}

int32_t parseId(std::string_view section, const std::string& key) {
    int32_t id = 0;
    auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), id);
    // from_chars stops at the first character it can't use, so "12x" is caught by the end test;
    // "2147483648" sets ec as out of range, and "+5" fails because a plus sign isn't accepted.
    if (ec != std::errc() || end != key.data() + key.size() || key.empty()) {
        std::string text = "global text \"" + std::string(section) + "\" \"" + key +
                           "\": the number is not a 32-bit integer";
        throw rt::ArgumentError(text);
    }
    return id;
}

}  // namespace

std::string GlobalTextWriter::toText(const std::vector<GlobalText>& records) {
    std::string out;
    for (size_t i = 0; i < records.size(); ++i) {
        const GlobalText& r = records[i];
        check(i, r);
        out += "@node type=";
        out += r.type;
        out += " id=";
        out += std::to_string(r.id);
        out += " str=";
        out += r.str;
        out += "\r\n";
    }
    return out;
}

std::vector<uint8_t> GlobalTextWriter::encode(const std::vector<GlobalText>& records) {
    return rt::encodeText(toText(records), rt::Charset::Cp936);
}

std::vector<GlobalText> GlobalTextWriter::fromSource(std::string_view json) {
    rt::Value root = rt::JSON::parse(json);
    if (!root.isObject()) throw rt::ArgumentError("global texts: the source is not a JSON object");
    std::vector<GlobalText> records;
    root.asObject()->forEach([&](const std::string& section, const rt::Value& texts) {
        if (!texts.isObject()) {
            throw rt::ArgumentError("global texts: section \"" + section +
                                    "\" is not an object of texts");
        }
        texts.asObject()->forEach([&](const std::string& key, const rt::Value& text) {
            if (!text.isString()) {
                throw rt::ArgumentError("global text \"" + section + "\" \"" + key +
                                        "\": the text is not a string");
            }
            // Records keep the order in which forEach visits sections and keys.
            records.push_back({section, parseId(section, key), text.asString()});
        });
    });
    return records;
}

}  // namespace assetkit
