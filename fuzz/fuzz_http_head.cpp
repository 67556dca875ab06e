// HTTP response heads from outside: any bytes, cut into lines, must be read without fault, and
// what is kept must stay within the caps.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "rt/HttpResponseHead.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    rt::HttpResponseHead head;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        end = end == std::string_view::npos ? text.size() : end + 1;
        if (head.feed(text.substr(start, end - start)) == rt::HttpResponseHead::Result::TooLarge)
            return 0;
        start = end;
    }
    if (const auto& r = head.redirect(); r && (r->status < 300 || r->status > 399)) std::abort();
    if (head.done()) {
        if (head.status() < 0 || head.status() > 999) std::abort();
        if (head.headers().size() > rt::HttpResponseHead::kMaxLines) std::abort();
        if (head.contentLength() != 0 && !head.find("content-length")) std::abort();
    } else {
        head.finishWith(200);
        if (!head.done() || head.status() != 200) std::abort();
    }
    return 0;
}
