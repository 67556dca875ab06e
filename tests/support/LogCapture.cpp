/*
 * Swaps in a log sink that sorts each line by level into one of three vectors, and puts the
 * replaced sink back on destruction.
 */
#include "support/LogCapture.h"

namespace testsupport {

LogCapture::LogCapture() {
    // Levels other than Error and Verbose land in traces_.
    previous_ = rt::setLogSink([this](rt::LogLevel level, const std::string& line) {
        (level == rt::LogLevel::Error ? errors_ : level == rt::LogLevel::Verbose ? verbose_ : traces_).push_back(line);
    });
}

LogCapture::~LogCapture() { rt::setLogSink(std::move(previous_)); }

bool LogCapture::hasError(std::string_view part) const {
    for (const auto& e : errors_)
        if (e.find(part) != std::string::npos) return true;
    return false;
}

void LogCapture::clear() {
    verbose_.clear();
    traces_.clear();
    errors_.clear();
}

}  // namespace testsupport
