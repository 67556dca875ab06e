/*
 * Fills the application's handler slot with a lambda that stores each event, and empties the slot
 * on destruction rather than putting an earlier handler back.
 */
#include "support/UncaughtCapture.h"

#include "rt/Application.h"

namespace testsupport {

UncaughtCapture::UncaughtCapture(bool preventDefault) {
    // The lambda holds this, so reports go straight into reports_.
    rt::Application::setUncaughtErrorHandler(
        rt::fn([this, preventDefault](const std::shared_ptr<rt::UncaughtErrorEvent>& e) {
            reports_.push_back(e);
            if (preventDefault) e->preventDefault();
        }));
}

UncaughtCapture::~UncaughtCapture() { rt::Application::setUncaughtErrorHandler(rt::Function()); }

std::vector<std::string> UncaughtCapture::messages() const {
    std::vector<std::string> out;
    for (const auto& r : reports_) out.push_back(r->error ? r->error->message() : r->text);
    return out;
}

}  // namespace testsupport
