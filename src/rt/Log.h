// The runtime's log: trace lines and error lines go to one replaceable sink (stderr by default),
// so tests can capture what the game traces. Nothing here formats data through printf.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "rt/Value.h"

namespace rt {

enum class LogLevel { Trace, Error };

// Receives every finished line, without its line break. It may be called from any thread, one
// line at a time.
using LogSink = std::function<void(LogLevel level, const std::string& line)>;

// Installs a sink and answers the one it replaces; an empty sink restores the stderr default.
LogSink setLogSink(LogSink sink);

// Writes one line at the given level.
void logLine(LogLevel level, std::string_view line);
// Writes one line to the error log.
void logError(std::string_view text);

namespace detail {
// Where the default sink writes while the error output is captured (the captured descriptor's
// original); -1 writes to stderr.
void setLogOutputFd(int fd);

inline void appendTraceText(std::string& out, const Value& v) { out += v.toString(); }
inline void appendTraceText(std::string& out, std::string_view s) { out += s; }
inline void appendTraceText(std::string& out, const char* s) { out += s ? s : "null"; }
inline void appendTraceText(std::string& out, const std::string& s) { out += s; }
template <class T>
    requires(!std::is_convertible_v<const T&, std::string_view> &&
             !std::is_same_v<std::remove_cvref_t<T>, Value>)
void appendTraceText(std::string& out, const T& v) {
    out += Value(v).toString();
}
}  // namespace detail

// The runtime's trace: the texts of the values (by ToString), joined with " ", as one line.
template <class... A>
void trace(const A&... values) {
    std::string line;
    bool first = true;
    auto one = [&](const auto& v) {
        if (!first) line += ' ';
        first = false;
        detail::appendTraceText(line, v);
    };
    (one(values), ...);
    (void)one;
    logLine(LogLevel::Trace, line);
}

}  // namespace rt
