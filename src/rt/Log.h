// The runtime's log: trace lines and error lines go to one replaceable sink (stderr by default),
// so tests can capture what the game traces. Nothing here formats data through printf.
//
// Secrets stay out of every line: the value of a name=value, name:value or "name":"value" whose
// name labels a secret (it contains "pass", "pwd", "token", "secret", "sign" or "ticket", or ends
// in "key", in any case) is written as "***", so a url's "?token=…&sign=…" query is masked; in a
// trace, a value right after a value that is such a name on its own ("password", "token:") is
// "***" as a whole. The game's own text log masks its lines with the same functions.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "rt/Forward.h"

namespace rt {

// Verbose: book-keeping lines (the asset manager's removals and the like), which the console
// shows only at the trace level (VOMIRA_LOG=trace); a sink receives them all the same.
enum class LogLevel { Verbose, Trace, Error };

// Receives every finished line, without its line break. It may be called from any thread, one
// line at a time.
using LogSink = std::function<void(LogLevel level, const std::string& line)>;

// Installs a sink and answers the one it replaces; an empty sink restores the stderr default.
LogSink setLogSink(LogSink sink);

// Writes one line at the given level, its secrets masked.
void logLine(LogLevel level, std::string_view line);
// Writes one line to the error log.
void logError(std::string_view text);
// Whether the console (the default sink) writes verbose lines: set by the environment's
// VOMIRA_LOG=trace at first use, or here.
bool consoleShowsVerbose();
void setConsoleShowsVerbose(bool show);

// The text with the value of every secret name=value, name:value or "name":"value" replaced by
// "***".
std::string maskSecrets(std::string_view text);
// Whether the text on its own names a secret ("password", "token:", "key ="), so that the text
// after it is the secret.
bool isSecretLabel(std::string_view text);
// Masks a line given as its separate texts: a text after a label is "***", the others are
// masked by maskSecrets.
void maskSecretTexts(std::vector<std::string>& texts);

namespace detail {
// Where the default sink writes while the error output is captured (the captured descriptor's
// original); -1 writes to stderr.
void setLogOutputFd(int fd);

void appendTraceText(std::string& out, const Value& v);
// Numbers and Booleans by the runtime's ToString.
void appendTraceNumber(std::string& out, double d);
void appendTraceInt(std::string& out, int64_t i);
void appendTraceBool(std::string& out, bool b);
inline void appendTraceText(std::string& out, std::string_view s) { out += s; }
inline void appendTraceText(std::string& out, const char* s) { out += s ? s : "null"; }
inline void appendTraceText(std::string& out, const std::string& s) { out += s; }
// rt::Value, named through T so that only a caller tracing some other kind of value needs
// rt/Value.h.
template <class T>
using TraceValue = std::conditional_t<std::is_void_v<T>, void, Value>;
// Anything else through its value.
template <class T>
    requires(!std::is_convertible_v<const T&, std::string_view> &&
             !std::is_same_v<std::remove_cvref_t<T>, Value>)
void appendTraceText(std::string& out, const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        appendTraceBool(out, v);
    } else if constexpr (std::is_integral_v<T> && sizeof(T) <= 4) {
        appendTraceInt(out, v);
    } else if constexpr (std::is_arithmetic_v<T>) {
        appendTraceNumber(out, static_cast<double>(v));  // wider integers are numbers
    } else {
        out += TraceValue<T>(v).toString();
    }
}
// Masks the texts and writes them, joined with " ", as one line of the level.
void traceTexts(std::vector<std::string>& texts, LogLevel level = LogLevel::Trace);

template <class... A>
void traceAt(LogLevel level, const A&... values) {
    std::vector<std::string> texts;
    texts.reserve(sizeof...(A));
    auto one = [&](const auto& v) {
        std::string t;
        appendTraceText(t, v);
        texts.push_back(std::move(t));
    };
    (one(values), ...);
    (void)one;
    traceTexts(texts, level);
}
}  // namespace detail

// The runtime's trace: the texts of the values (by ToString), joined with " ", as one line.
template <class... A>
void trace(const A&... values) {
    detail::traceAt(LogLevel::Trace, values...);
}

// A book-keeping line, made as trace makes its lines: a line per creature, per round or per
// answer, which the console shows only with VOMIRA_LOG=trace.
template <class... A>
void verbose(const A&... values) {
    detail::traceAt(LogLevel::Verbose, values...);
}

}  // namespace rt
