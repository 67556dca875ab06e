/*
 * Masks secrets in log lines and hands each finished line to the installed sink, or to the console
 * when there is none. A trace passes through two maskings: traceTexts masks the separate values
 * and joins them, then logLine masks the joined line before taking the lock. One mutex covers the
 * sink and the writing, while the verbose switch and the output descriptor are atomics.
 */
#include "rt/Log.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <mutex>

#include "rt/Value.h"

namespace rt {

namespace {

struct LogState {
    // Recursive, so a sink that logs from its own thread re-enters logLine instead of deadlocking.
    std::recursive_mutex mu;  // lines may come from worker threads; the sink sees one at a time
    LogSink sink;
};

LogState& state() {
    static auto* s = new LogState;  // never destroyed: static destructors may still log
    return *s;
}

std::atomic<int> outputFd{-1};

// The environment is read once, on the first call from any thread; after that only
// setConsoleShowsVerbose changes the answer.
std::atomic<bool>& verboseShown() {
    static std::atomic<bool> shown = [] {
        const char* level = std::getenv("VOMIRA_LOG");
        return level != nullptr && std::string_view(level) == "trace";
    }();
    return shown;
}

void writeStderr(LogLevel level, const std::string& line) {
    if (level == LogLevel::Verbose && !verboseShown().load()) return;
    std::string out = level == LogLevel::Error ? "[error] " : "";
    out += line;
    out += '\n';
    const int fd = outputFd.load();
    if (fd < 0) {
        std::fwrite(out.data(), 1, out.size(), stderr);
        return;
    }
    // Text still buffered in stderr goes out first, because the write below bypasses that buffer.
    std::fflush(stderr);
    // A write may take only part of the line, so the loop continues from what was accepted. A
    // failed or empty write drops the rest rather than looping forever.
    for (size_t done = 0; done < out.size();) {
        const ssize_t n = ::write(fd, out.data() + done, out.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
}

bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == '_' || c == '-' || c == '.';
}

// Whether a name labels a secret: a password, token, key, signature, ticket or secret.
bool isSecretName(std::string_view name) {
    std::string lower(name);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    for (std::string_view word : {"pass", "pwd", "token", "secret", "sign", "ticket"})
        if (lower.find(word) != std::string::npos) return true;
    // "key" counts only at the end: "apiKey" is a secret name, "keyCode" is not.
    return lower.ends_with("key");
}

bool endsPlainValue(char c) {
    return c == '&' || c == ',' || c == ';' || c == ' ' || c == '\t' || c == '\r' || c == '\n' ||
           c == '}' || c == ']' || c == ')' || c == '"' || c == '\'';
}

}  // namespace

bool isSecretLabel(std::string_view text) {
    while (!text.empty() &&
           (text.back() == ' ' || text.back() == ':' || text.back() == '=' || text.back() == '\t'))
        text.remove_suffix(1);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    // After trimming, the whole text must be one name: "token: " passes as "token", but "my token"
    // fails on its inner space. An empty text is no label.
    if (text.empty() || !std::all_of(text.begin(), text.end(), isNameChar)) return false;
    return isSecretName(text);
}

std::string maskSecrets(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    const size_t n = s.size();
    size_t i = 0;
    while (i < n) {
        if (!isNameChar(s[i]) || (i > 0 && isNameChar(s[i - 1]))) {
            out += s[i++];
            continue;
        }
        size_t j = i;
        while (j < n && isNameChar(s[j])) ++j;
        const std::string_view name = s.substr(i, j - i);
        size_t k = j;
        if (k < n && (s[k] == '"' || s[k] == '\'')) ++k;  // the end of a quoted member name
        while (k < n && s[k] == ' ') ++k;
        // Only the name is consumed here, so scanning resumes right after it and a nested pair is
        // still found: "url=token=abc" becomes "url=token=***".
        if (k >= n || (s[k] != '=' && s[k] != ':') || !isSecretName(name)) {
            out.append(name);
            i = j;
            continue;
        }
        ++k;
        while (k < n && s[k] == ' ') ++k;
        out.append(s.substr(i, k - i));
        size_t start = k;
        if (start < n && (s[start] == '"' || s[start] == '\'')) {
            out += s[start];
            ++start;
        }
        size_t end = start;
        if (start > k) {
            // Inside quotes a backslash skips the next character, so an escaped quote does not end
            // the value early and leave its tail readable. An unquoted value ends at a delimiter
            // instead: "token=ab&x=1" becomes "token=***&x=1".
            const char quote = s[k];
            while (end < n && s[end] != quote) end += (s[end] == '\\' && end + 1 < n) ? 2 : 1;
        } else {
            while (end < n && !endsPlainValue(s[end])) ++end;
        }
        // An empty value stays empty. The closing quote or delimiter is not consumed, so the next
        // pass copies it.
        if (end > start) out += "***";
        i = end;
    }
    return out;
}

void maskSecretTexts(std::vector<std::string>& texts) {
    bool afterLabel = false;
    for (std::string& t : texts) {
        // Judged before the text is overwritten, so a masked label still masks its follower:
        // "password", "token", "x" becomes "password", "***", "***".
        const bool label = isSecretLabel(t);
        t = afterLabel ? std::string("***") : maskSecrets(t);
        afterLabel = label;
    }
}

void detail::appendTraceText(std::string& out, const Value& v) { out += v.toString(); }
void detail::appendTraceNumber(std::string& out, double d) { out += Value(d).toString(); }
void detail::appendTraceInt(std::string& out, int64_t i) {
    // The trace template sends only integers of at most four bytes here, which a double holds
    // exactly.
    out += Value(static_cast<double>(i)).toString();
}
void detail::appendTraceBool(std::string& out, bool b) { out += b ? "true" : "false"; }

void detail::traceTexts(std::vector<std::string>& texts, LogLevel level) {
    maskSecretTexts(texts);
    std::string line;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) line += ' ';
        line += texts[i];
    }
    logLine(level, line);
}

LogSink setLogSink(LogSink sink) {
    auto& s = state();
    // Waits for any line another thread is writing, so the old sink is no longer running there
    // when the caller gets it back.
    std::lock_guard<std::recursive_mutex> lock(s.mu);
    LogSink old = std::move(s.sink);
    s.sink = std::move(sink);
    return old;
}

void logLine(LogLevel level, std::string_view line) {
    auto& s = state();
    // Joining can form a pair no single text held: "a token" and "=x" pass separately, but the
    // line "a token =x" becomes "a token =***".
    std::string text = maskSecrets(line);
    std::lock_guard<std::recursive_mutex> lock(s.mu);
    if (s.sink) s.sink(level, text);
    else writeStderr(level, text);
}

void logError(std::string_view text) { logLine(LogLevel::Error, text); }

bool consoleShowsVerbose() { return verboseShown().load(); }
void setConsoleShowsVerbose(bool show) { verboseShown().store(show); }

void detail::setLogOutputFd(int fd) {
    // Under the log's lock, so that no line is being written to a descriptor about to close.
    auto& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mu);
    outputFd.store(fd);
}

}  // namespace rt
