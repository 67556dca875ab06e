// Url-encoded text from outside (a loader's "variables" body): decode either gives variables or
// throws the runtime's Error, and what it gives must encode and decode again to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "rt/Error.h"
#include "rt/URLVariables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    rt::URLVariables vars;
    try {
        vars.decode(text);
    } catch (const rt::Error& e) {
        if (e.errorID() != 2101) std::abort();
        return 0;
    }
    std::string once = vars.toString();
    std::string twice = rt::URLVariables(once).toString();
    if (once != twice) std::abort();
    return 0;
}
