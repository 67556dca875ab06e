/*
 * Holds the process-wide state of the running program and turns changes of it into events or hook
 * calls. The application object and the error dispatcher are created on first use. For "invoke",
 * listenerAdded posts deliverInvoke to the main loop, and two flags keep a second delivery from
 * being queued or sent.
 */
#include "rt/Application.h"

#include "rt/Error.h"
#include "rt/Guard.h"
#include "rt/InvokeEvent.h"
#include "rt/MainLoop.h"
#include "rt/UncaughtErrorEvent.h"

namespace rt {

Application::Application() = default;

const std::shared_ptr<Application>& Application::nativeApplication() {
    // Never destroyed: guards may report errors from static destructors.
    static auto* app = new std::shared_ptr<Application>(new Application);
    return *app;
}

const std::shared_ptr<EventDispatcher>& Application::uncaughtErrorEvents() {
    static auto* d = new std::shared_ptr<EventDispatcher>(std::make_shared<EventDispatcher>());
    return *d;
}

void Application::setUncaughtErrorHandler(const Function& fn) {
    auto& app = *nativeApplication();
    auto& events = *uncaughtErrorEvents();
    // Only the handler set through this call is removed; other listeners of the dispatcher stay.
    if (app.handler_) events.removeEventListener(UncaughtErrorEvent::UNCAUGHT_ERROR, app.handler_);
    app.handler_ = fn;
    if (fn) events.addEventListener(UncaughtErrorEvent::UNCAUGHT_ERROR, fn);
}

void Application::exit(int errorCode) { MainLoop::instance().exit(errorCode); }

void Application::setArguments(std::vector<std::string> arguments, std::string currentDirectory) {
    arguments_ = std::move(arguments);
    currentDirectory_ = std::move(currentDirectory);
}

void Application::setSystemIdleMode(std::string_view mode) {
    if (mode != NORMAL && mode != KEEP_AWAKE)
        throw runtimeError<ArgumentError>(
            2008, "Parameter systemIdleMode must be one of the accepted values.");
    if (idleMode_ == mode) return;
    idleMode_ = std::string(mode);
    if (idleHook_) idleHook_(idleMode_);
}

void Application::setSystemIdleModeHook(std::function<void(const std::string&)> hook) {
    idleHook_ = std::move(hook);
    // Hands over the current mode at once, so a mode set before the hook existed still takes
    // effect.
    if (idleHook_) idleHook_(idleMode_);
}

void Application::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    dispatchGuardedWith(active ? Event::ACTIVATE : Event::DEACTIVATE);
}

void Application::listenerAdded(std::string_view type) {
    if (type != InvokeEvent::INVOKE || invokeDelivered_ || invokePending_) return;
    invokePending_ = true;
    // The posted task holds only a weak reference, so it does not keep the object alive.
    std::weak_ptr<Application> weak = sharedAs<Application>();
    MainLoop::instance().post([weak] {
        if (auto app = weak.lock()) app->deliverInvoke();
    });
}

void Application::deliverInvoke() {
    // Cleared first: if the listener has gone by now, a later registration can queue the event
    // again.
    invokePending_ = false;
    if (invokeDelivered_ || !hasEventListener(InvokeEvent::INVOKE)) return;
    // Set before the dispatch, so a listener added while "invoke" is being handled does not queue
    // another.
    invokeDelivered_ = true;
    dispatchGuarded(std::make_shared<InvokeEvent>(InvokeEvent::INVOKE, false, false,
                                                  currentDirectory_, arguments_));
}

}  // namespace rt
