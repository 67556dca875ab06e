// Parses arbitrary bytes as XML and walks the result with every read operation.
#include <cstddef>
#include <cstdint>
#include <span>

#include "rt/Error.h"
#include "rt/Xml.h"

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
    return 0;
}
