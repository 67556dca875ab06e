/*
 * Turns a caught exception or an unheard error event into an UncaughtErrorEvent and delivers it to
 * this thread's target, logging it unless a handler prevents the default. The reporting functions
 * are noexcept and build their event inside a try block, so a failure while reporting ends in a
 * log line. A per-thread depth count stops handlers that fail from reporting without end.
 */
#include "rt/Guard.h"

#include "rt/Application.h"
#include "rt/ErrorEvent.h"
#include "rt/EventDispatcher.h"
#include "rt/Log.h"
#include "rt/UncaughtErrorEvent.h"

namespace rt {

namespace {

// Reports nested deeper than this (a handler whose own guarded work keeps failing) are only logged.
constexpr int kMaxReportDepth = 3;
constexpr int kUnhandledErrorEvent = 2044;

thread_local int t_depth = 0;
thread_local std::shared_ptr<EventDispatcher> t_target;

std::shared_ptr<EventDispatcher> uncaughtTarget() {
    if (t_target) return t_target;
    return Application::uncaughtErrorEvents();
}

void deliver(const std::shared_ptr<UncaughtErrorEvent>& ev, const std::string& logText) noexcept {
    // Reports at depths 0, 1 and 2 are dispatched; one raised inside the third finds a depth of 3
    // and is only logged.
    if (t_depth >= kMaxReportDepth) {
        logError(logText);
        return;
    }
    ++t_depth;
    try {
        if (auto target = uncaughtTarget()) target->dispatch(ev, EventDispatcher::Mode::Contained);
    } catch (...) {
        // Contained dispatch already catches each handler; nothing else can be reported here.
    }
    --t_depth;
    if (!ev->isDefaultPrevented()) logError(logText);
}

}  // namespace

std::shared_ptr<Error> currentExceptionAsError() {
    try {
        // Rethrows the exception being handled to sort it by type; with none in flight this would
        // terminate the program.
        throw;
    } catch (const Error& e) {
        return e.clone();
    } catch (const std::exception& e) {
        return std::make_shared<Error>(e.what(), 0);
    } catch (...) {
        return std::make_shared<Error>("unknown exception", 0);
    }
}

void detail::reportCurrentException() noexcept {
    std::shared_ptr<Error> err;
    try {
        err = currentExceptionAsError();
    } catch (...) {
        logError("uncaught error (not reportable)");
        return;
    }
    reportError(err);
}

void reportError(const std::shared_ptr<Error>& error) noexcept {
    if (!error) return;
    try {
        auto ev = std::make_shared<UncaughtErrorEvent>(UncaughtErrorEvent::UNCAUGHT_ERROR, true,
                                                       true, error);
        deliver(ev, error->getStackTrace());
    } catch (...) {
        // Reached when building the event or its stack text threw, so only the bare message is
        // logged.
        logError(error->message());
    }
}

void reportUnhandledErrorEvent(const std::shared_ptr<Event>& errorEvent) noexcept {
    if (!errorEvent) return;
    try {
        auto ev = std::make_shared<UncaughtErrorEvent>(UncaughtErrorEvent::UNCAUGHT_ERROR, true,
                                                       true, nullptr, Value(errorEvent));
        std::string text;
        if (auto ee = std::dynamic_pointer_cast<ErrorEvent>(errorEvent)) {
            ev->text = ee->text;
            ev->errorID = ee->errorID;
            text = ee->text;
        }
        // For type "ioError" and text "x" this gives "Error #2044: Unhandled ioError:. text=x"; an
        // event that is no ErrorEvent leaves the part after "text=" empty.
        std::string logText = "Error #" + std::to_string(kUnhandledErrorEvent) + ": Unhandled " +
                              errorEvent->type() + ":. text=" + text;
        deliver(ev, logText);
    } catch (...) {
        logError("Unhandled " + errorEvent->type());
    }
}

void setThreadUncaughtErrorTarget(std::shared_ptr<EventDispatcher> target) {
    t_target = std::move(target);
}

}  // namespace rt
