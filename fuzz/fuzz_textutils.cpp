// The text helpers that read data: Base64 decoding, the XML cut, the id texts, the number readers,
// the markup filter and the XML attribute readers. None may crash; the id texts must give 8 bytes
// or none.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "rt/Text.h"
#include "starling/utils/Base64.h"
#include "starling/utils/BaseFunctions.h"
#include "starling/utils/K3XmlParse.h"
#include "starling/utils/StringProcess.h"

namespace {

void check(bool ok, int line = __builtin_LINE()) {
    if (!ok) {
        std::fprintf(stderr, "check failed at line %d\n", line);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using starling::utils::BaseFunctions;
    const std::string_view s(reinterpret_cast<const char*>(data), size);

    const auto decoded = starling::utils::Base64::decodeToByteArray(s);
    // The division comes first, so 10 input bytes allow 10 / 4 * 3 + 3 = 9; the extra 3 leaves
    // room for an incomplete last group.
    check(decoded->length() <= size / 4 * 3 + 3);
    // Decoded bytes are compared, not the Base64 text, because different texts can decode to the
    // same bytes.
    check(starling::utils::Base64::decodeToByteArray(
              starling::utils::Base64::encodeByteArray(*decoded))
              ->vector() == decoded->vector());
    check(rt::isValidUtf8(starling::utils::Base64::decode(s)));

    const std::string cut = BaseFunctions::TransformXMLData(s);
    // Counted in UTF-16 units, so a malformed byte that grows to a longer UTF-8 sequence on repair
    // does not count as added text.
    check(rt::utf16Length(cut) <= rt::utf16Length(s));

    check(BaseFunctions::ReadStrToInt64(s)->length() == 8);
    const auto id = BaseFunctions::ReadStrInt642(s);
    check(id->length() == 0 || id->length() == 8);
    // Only an 8-byte id is taken through text and back; an empty result is the accepted answer for
    // text that gives no id.
    if (id->length() == 8)
        check(BaseFunctions::ReadStrInt642(BaseFunctions::ReadInt64Str2(id))->vector() ==
              id->vector());
    // The result is dropped: this call only has to return for any input.
    BaseFunctions::StrtoInt(s);
    check(rt::isValidUtf8(starling::utils::StringProcess::htmlreplace(s)));
    starling::utils::StringProcess::getStringNumber(s);

    starling::utils::K3XmlParse::getRectFromXmlString(s);
    starling::utils::K3XmlParse::getArrayFromXmlString(s);
    if (auto c = starling::utils::K3XmlParse::getColorFromXmlString(s)) {
        const double h = c->getHue();
        // NaN fails both range comparisons, so it has to be accepted separately.
        check(std::isnan(h) || (h >= 0 && h <= 1));
        c->brighter();
        c->darker();
    }
    return 0;
}
