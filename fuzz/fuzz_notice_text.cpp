// Server notice texts through the main screen's text functions: item tags with random and
// mutated Base64 records through setTipstr, server tags through getRealName, and chat lines
// through the chat strip's link rewrite.
//
// Input: byte 0 picks the case (mod 4), the rest is its text:
//   0  setTipstr of the text
//   1  getRealName of the text
//   2  the strip's link rewrite of the text
//   3  a tag "<i>" "Name" "," Base64 of the bytes, mutated where byte 1 says, "</i>" between
//      two words: the tag's name stays in the result and no tag is left
// Checks: only the runtime's errors come out.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "MessageFuzz.h"
#include "rt/Error.h"
#include "starling/utils/Base64.h"
#include "ui/control.h"

namespace {

struct Setup {
    Setup() { fuzzsupport::quietSession(); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    if (size < 1) return 0;
    const int mode = data[0] % 4;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        if (mode == 0) {
            (void)ui::control::setTipstr(text);
        } else if (mode == 1) {
            (void)ui::control::getRealName(text);
        } else if (mode == 2) {
            (void)ui::control::chatLinks(text);
        } else if (size >= 2) {
            std::string record = starling::utils::Base64::encode(text.substr(1));
            // "*" stands for "+" as the server writes it; a mutation at byte 1's place.
            for (char& c : record)
                if (c == '+') c = '*';
            if (!record.empty()) record[data[1] % record.size()] = static_cast<char>(data[1] & 0x7f);
            const std::string out = ui::control::setTipstr("a <i>Name," + record + "</i> b");
            if (record.find('<') == std::string::npos && record.find(',') == std::string::npos &&
                (out.find("Name") == std::string::npos || out.find("<i>") != std::string::npos))
                std::abort();
        }
    } catch (const rt::Error&) {
        // The runtime's errors are the only ones allowed out.
    }
    return 0;
}
