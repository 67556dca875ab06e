// The script tokenizer on random bytes as source, with "." as a name character and without.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ascript/parse/Lex.h"
#include "rt/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        rt::setLogSink([](rt::LogLevel, const std::string&) {});
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (bool undot : {false, true}) {
        ascript::parse::Lex lex(text, undot);
        const auto* words = lex.words();
        if (!words) continue;
        for (const auto& t : *words) {
            // Every token stands on a line of the source and has a value.
            if (static_cast<size_t>(t.line) >= lex.lineCount()) std::abort();
            if (t.word.size() > lex.str().size()) std::abort();
            (void)t.valueText();
            (void)t.value();
        }
    }
    return 0;
}
