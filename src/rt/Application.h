// rt::Application: the application object of the runtime (NativeApplication). It owns the
// dispatcher of uncaught errors, ends the main loop on exit(), sends "invoke" with the
// command-line arguments once, and raises "activate"/"deactivate" when the display layer reports
// a change of focus.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rt/EventDispatcher.h"
#include "rt/Function.h"

namespace rt {

class Application : public EventDispatcher {
public:
    static constexpr std::string_view NORMAL = "normal";
    static constexpr std::string_view KEEP_AWAKE = "keepAwake";

    // The one instance.
    static const std::shared_ptr<Application>& nativeApplication();
    // Where guards dispatch "uncaughtError" (UncaughtErrorEvent).
    static const std::shared_ptr<EventDispatcher>& uncaughtErrorEvents();
    // Installs fn as an "uncaughtError" listener in place of the one installed before through
    // this call; an empty fn only removes it.
    static void setUncaughtErrorHandler(const Function& fn);

    // Ends the main loop after the current turn; run() answers the code.
    void exit(int errorCode = 0);

    // Set by the program before the loop runs; "invoke" carries them. Once a listener for
    // "invoke" registers, the event comes on a later turn, once in the process.
    void setArguments(std::vector<std::string> arguments, std::string currentDirectory = "");
    const std::vector<std::string>& arguments() const { return arguments_; }

    // "normal" or "keepAwake"; the display layer's hook applies it (the screen saver).
    const std::string& systemIdleMode() const { return idleMode_; }
    void setSystemIdleMode(std::string_view mode);
    void setSystemIdleModeHook(std::function<void(const std::string&)> hook);

    // Whether the window has the focus. The display layer reports changes; each change sends
    // one "activate" or "deactivate".
    bool active() const { return active_; }
    void setActive(bool active);

protected:
    void listenerAdded(std::string_view type) override;

private:
    Application();
    void deliverInvoke();

    std::vector<std::string> arguments_;
    std::string currentDirectory_;
    std::string idleMode_ = std::string(NORMAL);
    std::function<void(const std::string&)> idleHook_;
    bool active_ = true;
    bool invokePending_ = false;
    bool invokeDelivered_ = false;
    Function handler_;
};

}  // namespace rt
