// The formatter on data: the first byte gives the number of arguments, each argument is a kind
// byte and its value, and the rest of the bytes is the format. Formatting must never crash, and a
// format may only fail with the malformed-format error.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "rt/Array.h"
#include "rt/Error.h"
#include "rt/Value.h"
#include "starling/utils/sprintf.h"

namespace {

void check(bool ok, int line = __builtin_LINE()) {
    if (!ok) {
        std::fprintf(stderr, "check failed at line %d\n", line);
        std::abort();
    }
}

class Reader {
public:
    Reader(const uint8_t* d, size_t n) : d_(d), n_(n) {}
    bool empty() const { return i_ >= n_; }
    uint8_t byte() { return i_ < n_ ? d_[i_++] : 0; }
    double number() {
        uint64_t bits = 0;
        for (int k = 0; k < 8; ++k) bits = bits << 8 | byte();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    std::string text() {
        const size_t len = byte() % 16;
        std::string s;
        for (size_t k = 0; k < len && !empty(); ++k) s += static_cast<char>(byte());
        return s;
    }
    std::string_view rest() const {
        return i_ < n_ ? std::string_view(reinterpret_cast<const char*>(d_ + i_), n_ - i_)
                       : std::string_view();
    }

private:
    const uint8_t* d_;
    size_t n_;
    size_t i_ = 0;
};

rt::Value argument(Reader& r) {
    switch (r.byte() % 7) {
        case 0: {
            uint32_t u = 0;
            for (int k = 0; k < 4; ++k) u = u << 8 | r.byte();
            return rt::Value(static_cast<int32_t>(u));
        }
        case 1:
            return rt::Value(r.number());
        case 2:
            return rt::Value(r.text());
        case 3:
            return rt::Value();
        case 4:
            return rt::Value(nullptr);
        case 5:
            return rt::Value(r.byte() % 2 == 0);
        default:
            return rt::Value(rt::Array::make({rt::Value(r.text()), rt::Value(r.byte())}));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Reader r(data, size);
    const size_t count = r.byte() % 8;
    std::vector<rt::Value> args;
    for (size_t k = 0; k < count; ++k) args.push_back(argument(r));
    const std::string_view format = r.rest();
    try {
        const std::string out = starling::utils::sprintf(format, args);
        // Each conversion gives at most a capped width of padding or an argument's text.
        check(out.size() <= (format.size() + 1) * (4 * starling::utils::kMaxFormatWidth + 64));
    } catch (const rt::Error& e) {
        check(std::string_view(e.message()).starts_with("Malformed format string \""));
    }
    return 0;
}
