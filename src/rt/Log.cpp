#include "rt/Log.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <mutex>

namespace rt {

namespace {

struct LogState {
    std::recursive_mutex mu;  // lines may come from worker threads; the sink sees one at a time
    LogSink sink;
};

LogState& state() {
    static auto* s = new LogState;  // never destroyed: static destructors may still log
    return *s;
}

std::atomic<int> outputFd{-1};

void writeStderr(LogLevel level, const std::string& line) {
    std::string out = level == LogLevel::Error ? "[error] " : "";
    out += line;
    out += '\n';
    const int fd = outputFd.load();
    if (fd < 0) {
        std::fwrite(out.data(), 1, out.size(), stderr);
        return;
    }
    std::fflush(stderr);
    for (size_t done = 0; done < out.size();) {
        const ssize_t n = ::write(fd, out.data() + done, out.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
}

}  // namespace

LogSink setLogSink(LogSink sink) {
    auto& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mu);
    LogSink old = std::move(s.sink);
    s.sink = std::move(sink);
    return old;
}

void logLine(LogLevel level, std::string_view line) {
    auto& s = state();
    std::string text(line);
    std::lock_guard<std::recursive_mutex> lock(s.mu);
    if (s.sink) s.sink(level, text);
    else writeStderr(level, text);
}

void logError(std::string_view text) { logLine(LogLevel::Error, text); }

void detail::setLogOutputFd(int fd) {
    // Under the log's lock, so that no line is being written to a descriptor about to close.
    auto& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mu);
    outputFd.store(fd);
}

}  // namespace rt
