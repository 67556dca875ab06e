// JSON text from outside: parse must either give a value or throw SyntaxError, and what it
// gives must write back and read again to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "rt/Error.h"
#include "rt/Json.h"
#include "rt/Value.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    rt::Value v;
    try {
        v = rt::JSON::parse(text);
    } catch (const rt::SyntaxError&) {
        return 0;
    }
    std::string once = rt::JSON::stringify(v);
    std::string twice = rt::JSON::stringify(rt::JSON::parse(once));
    if (once != twice) std::abort();
    (void)v.toString();
    return 0;
}
