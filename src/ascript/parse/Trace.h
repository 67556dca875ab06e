// Trace lines of the interpreter: every line it writes is cut at kMaxTraceBytes, so no script or
// source text can flood the log with one line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ascript::parse {

inline constexpr size_t kMaxTraceBytes = 4096;

// Cuts a UTF-8 text to at most max bytes, at a character boundary.
void cutUtf8(std::string& s, size_t max);
// Writes one trace line, cut at kMaxTraceBytes; inside a run it is charged to the run's budget.
void traceLine(std::string text);

}  // namespace ascript::parse
