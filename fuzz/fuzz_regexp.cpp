// Regular expressions on data: the first byte holds the flags, the second the pattern length,
// then come the pattern and the subject. Bad patterns must throw SyntaxError; everything else
// must run to its end with well-formed results.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "rt/Error.h"
#include "rt/RegExp.h"
#include "rt/Text.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

void run(const rt::RegExp& pattern, std::string_view subject) {
    rt::RegExp re = pattern;
    const int length = rt::length(subject);
    re.test(subject);
    re.setLastIndex(0);
    for (int k = 0; k < 32; ++k) {
        const auto m = re.exec(subject);
        if (!m) break;
        check(m->index >= 0 && m->index <= length);
        check(rt::isValidUtf8(m->text()));
        if (!re.global()) break;
        if (m->text().empty()) re.setLastIndex(re.lastIndex() + 1);
    }
    for (const std::string& t : rt::match(subject, re)) check(rt::isValidUtf8(t));
    check(rt::isValidUtf8(rt::replace(subject, re, "$1[$&]$`$'$$$99")));
    const std::string viaFn = rt::replace(subject, re, [&](const rt::RegExpMatch& m) {
        check(m.index >= 0 && m.index <= length);
        return m.group(1);
    });
    check(rt::isValidUtf8(viaFn));
    const int at = rt::search(subject, re);
    check(at >= -1 && at <= length);
    for (const std::string& t : rt::split(subject, re)) check(rt::isValidUtf8(t));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const unsigned mode = data[0];
    std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
    const std::size_t patternLength = std::min<std::size_t>(data[1], rest.size());
    const std::string_view pattern = rest.substr(0, patternLength);
    const std::string_view subject = rest.substr(patternLength);

    std::string flags;
    if (mode & 1) flags += 'g';
    if (mode & 2) flags += 'i';
    if (mode & 4) flags += 'm';
    if (mode & 8) flags += 's';
    if (mode & 16) flags += 'x';

    try {
        run(rt::RegExp(pattern, flags), subject);
    } catch (const rt::SyntaxError&) {
    }

    // A pattern made by escape always compiles and finds its own text.
    const std::string literal = rt::toWellFormed(pattern);
    rt::RegExp escaped(rt::RegExp::escape(pattern), flags);
    check(rt::search(literal, escaped) == 0);

    // Words of the subject as a masking list.
    std::vector<std::string> words = rt::split(subject, " ");
    if (words.size() > 16) words.resize(16);
    run(rt::RegExp::anyOf(words, flags), subject);
    return 0;
}
