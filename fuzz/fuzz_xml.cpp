// Parses arbitrary bytes as XML and walks the result with every read operation. Text that reads
// must read the same with a comment after it (the comment makes the parser tidy the tree, which
// plain markup skips).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "rt/Error.h"
#include "rt/Xml.h"

namespace {

// The markup and every element's member texts.
std::string reading(const rt::Xml& x) {
    std::string out = x.toXMLString();
    for (const auto& n : x.descendants()) {
        for (const auto& t : rt::XmlList({n}).childTexts()) {
            out += '\n';
            out += t.name;
            out += '=';
            out += t.text();
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        rt::Xml x = rt::Xml::parseBytes(std::span<const std::uint8_t>(data, size));
        std::size_t total = x.toXMLString().size() + x.toString().size();
        for (const auto& n : x.descendants()) {
            total += n.localName().size() + n.text().size() + n.attributes().size();
            total += n.child("a").length() + n.children().attribute("id").size();
            total += static_cast<std::size_t>(n.childIndex() + 1);
            if (n.parent()) total += n.parent().name().size();
        }
        (void)total;
    } catch (const rt::Error&) {
        // Malformed input is expected to be refused with an error.
    }
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The parser reads a '<' that ends the text after some text as the end.
    if (size > (1u << 20) || text.ends_with('<')) return 0;
    std::string plain;
    try {
        plain = reading(rt::Xml::parse(text));
    } catch (const rt::Error&) {
        return 0;
    }
    try {
        if (reading(rt::Xml::parse(std::string(text) + "<!-- c -->")) != plain) std::abort();
    } catch (const rt::Error&) {
        std::abort();
    }
    return 0;
}
