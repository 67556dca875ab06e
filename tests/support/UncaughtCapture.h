// Records every uncaught error reported while it lives (through the application's handler slot)
// and, by default, prevents the default so the reports stay out of the error log.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "rt/UncaughtErrorEvent.h"

namespace testsupport {

class UncaughtCapture {
public:
    explicit UncaughtCapture(bool preventDefault = true);
    ~UncaughtCapture();
    UncaughtCapture(const UncaughtCapture&) = delete;
    UncaughtCapture& operator=(const UncaughtCapture&) = delete;

    const std::vector<std::shared_ptr<rt::UncaughtErrorEvent>>& reports() const { return reports_; }
    // The message of each caught error, or the text of each unhandled error event.
    std::vector<std::string> messages() const;
    void clear() { reports_.clear(); }

private:
    std::vector<std::shared_ptr<rt::UncaughtErrorEvent>> reports_;
};

}  // namespace testsupport
