// Captures the runtime's log lines for the life of the object, then restores the sink before.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rt/Log.h"

namespace testsupport {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The lines of each level.
    const std::vector<std::string>& verbose() const { return verbose_; }
    const std::vector<std::string>& traces() const { return traces_; }
    const std::vector<std::string>& errors() const { return errors_; }
    // Whether some error line contains the text.
    bool hasError(std::string_view part) const;
    void clear();

private:
    rt::LogSink previous_;
    std::vector<std::string> verbose_;
    std::vector<std::string> traces_;
    std::vector<std::string> errors_;
};

}  // namespace testsupport
