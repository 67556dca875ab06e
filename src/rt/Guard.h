// The error boundary. rt::guard(label, fn) runs fn; whatever it throws (rt::Error, any
// std::exception, anything else) becomes an rt::Error with the chain of guard labels as its stack
// text, and is dispatched as "uncaughtError" on Application::uncaughtErrorEvents(). Unless a
// handler calls preventDefault(), the error also goes to the error log. An exception thrown by an
// uncaught-error handler is logged and dropped, never reported again.
#pragma once

#include <exception>
#include <memory>
#include <string_view>
#include <utility>

#include "rt/Error.h"

namespace rt {

class Event;
class EventDispatcher;

namespace detail {
// Reports the exception being handled; call only inside a catch block.
void reportCurrentException() noexcept;

template <class F>
bool runReported(F&& fn) noexcept {
    try {
        std::forward<F>(fn)();
        return true;
    } catch (...) {
        reportCurrentException();
        return false;
    }
}
}  // namespace detail

// Runs fn inside an error boundary; answers true when it finished without an exception.
template <class F>
bool guard(std::string_view label, F&& fn) noexcept {
    GuardLabel scope(label);
    return detail::runReported(std::forward<F>(fn));
}

// The same for one listener of owner's event type, labelled "<type> listener of <class>".
template <class F>
bool guardListener(std::string_view eventType, const Object& owner, F&& fn) noexcept {
    GuardLabel scope(eventType, owner);
    return detail::runReported(std::forward<F>(fn));
}

// The exception being handled as an rt::Error (a copy of an rt::Error, or an Error holding a
// std::exception's text); call only inside a catch block.
std::shared_ptr<Error> currentExceptionAsError();

// Reports an error the way a guard does.
void reportError(const std::shared_ptr<Error>& error) noexcept;
// Reports an error event that nobody listened to ("Error #2044: Unhandled <type>").
void reportUnhandledErrorEvent(const std::shared_ptr<Event>& errorEvent) noexcept;

// Where this thread's uncaught errors go: a worker loop sets its own dispatcher; null restores
// Application::uncaughtErrorEvents().
void setThreadUncaughtErrorTarget(std::shared_ptr<EventDispatcher> target);

}  // namespace rt
