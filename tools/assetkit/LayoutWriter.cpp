/*
 * Parses a JSON layout source, checks its outline and writes it out again, either as JSON or as
 * XML produced by a recursive walk over the values. Both encodings pass through the same check,
 * and the result can finally be wrapped as a data file.
 */
#include "assetkit/LayoutWriter.h"

#include "assetkit/AtlasWriter.h"
#include "assetkit/BdfWriter.h"
#include "rt/Array.h"
#include "rt/Charset.h"
#include "rt/DynamicObject.h"
#include "rt/Error.h"
#include "rt/Json.h"

namespace assetkit {

namespace {

// Declared ahead because `members` and `element` call each other, one level of nesting per round.
void element(std::string& out, const std::string& name, const rt::Value& v, int indent);

// A list leaves no element of its own: "controls" with two entries becomes two sibling `controls`
// elements, and an empty list writes nothing.
void members(std::string& out, const rt::Value& object, int indent) {
    const auto& o = object.asObject();
    for (const std::string& key : o->keys()) {
        const rt::Value v = object.get(key);
        if (v.isArray()) {
            const uint32_t n = v.asArray()->length();
            for (uint32_t i = 0; i < n; ++i) element(out, key, v.get(static_cast<int32_t>(i)), indent);
        } else {
            element(out, key, v, indent);
        }
    }
}

// A null value still gives its element, only with no content. Text is escaped on the way out.
void element(std::string& out, const std::string& name, const rt::Value& v, int indent) {
    out += std::string(indent, ' ') + "<" + name + ">";
    if (v.isObject()) {
        out += "\n";
        members(out, v, indent + 1);
        out += std::string(indent, ' ');
    } else if (!v.isNullish()) {
        out += AtlasWriter::escape(v.toString());
    }
    out += "</" + name + ">\n";
}

// The outer test comes first so that "dialog" is looked up only on an object.
rt::Value checkedSource(std::string_view source) {
    rt::Value doc = rt::JSON::parse(source);
    if (!doc.isObject()) throw rt::SyntaxError("a layout source is a JSON object");
    if (!doc.get("dialog").isObject()) throw rt::ArgumentError("a layout source needs a \"dialog\" object");
    return doc;
}

}  // namespace

std::string LayoutWriter::xml(std::string_view source) {
    const rt::Value doc = checkedSource(source);
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    element(out, "layout", doc, 0);
    return out;
}

std::vector<uint8_t> LayoutWriter::write(std::string_view source, Encoding encoding, bool dataFile) {
    if (encoding == Encoding::Xml) {
        const std::string text = xml(source);
        std::vector<uint8_t> bytes(text.begin(), text.end());
        return dataFile ? BdfWriter::encode(".xml", bytes) : bytes;
    }
    // Serialising the parsed document again means the source's own spacing does not reach the
    // file.
    const std::string text = rt::JSON::stringify(checkedSource(source));
    if (!dataFile) return std::vector<uint8_t>(text.begin(), text.end());
    // Only the wrapped JSON changes charset; wrapped XML keeps the bytes of its text, in line with
    // the utf-8 its header declares.
    return BdfWriter::encode(".txt", rt::encodeText(text, rt::Charset::Cp936));
}

}  // namespace assetkit
