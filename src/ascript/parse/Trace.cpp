/*
 * Bounds each trace line in size before charging and logging it.
 */
#include "ascript/parse/Trace.h"

#include "ascript/parser/Sandbox.h"
#include "rt/Log.h"

namespace ascript::parse {

void cutUtf8(std::string& s, size_t max) {
    if (s.size() <= max) return;
    // s[n] is the first byte dropped: cutting "aé" at 2 finds a continuation byte there, so n
    // falls to 1.
    size_t n = max;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    s.resize(n);
}

void traceLine(std::string text) {
    cutUtf8(text, kMaxTraceBytes);
    parser::Sandbox::work(parser::Sandbox::kServiceSteps, text.size());
    rt::logLine(rt::LogLevel::Trace, text);
}

}  // namespace ascript::parse
