// Dialog layout files "assets/ui/<name>.Xml" from a readable JSON source, which is itself a
// layout document: {"dialog": {<dialog members>, "controls": [{<control members>}, ...]}}.
//
// The file holds the document as JSON text, or in the XML encoding: the document element
// "layout"; each member an element of its name with its value as text; a list one element of
// the list's name per entry; an object member an element holding its members. Either may be
// wrapped into a data file (JSON as gb2312 text, as the client reads wrapped JSON).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace assetkit {

class LayoutWriter {
public:
    enum class Encoding { Json, Xml };
    // The file's bytes for the source text. Throws rt::SyntaxError for a source that is not a
    // JSON object, and rt::ArgumentError for one without a "dialog" object.
    static std::vector<uint8_t> write(std::string_view source, Encoding encoding, bool dataFile);
    // The text of the XML encoding.
    static std::string xml(std::string_view source);
};

}  // namespace assetkit
