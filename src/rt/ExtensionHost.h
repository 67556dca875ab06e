// The host of the phone-service substitutes: the native sides of the application's extensions
// ("com.vomira.deviceInfo", "com.ane.sdk", "com.tarnvomir.yaya.ane"), which on this client are
// scriptable fakes behind the runtime's ExtensionContext.
//
// A substitute registers once (registerSubstitute) with its extension id, the profile kinds it
// serves and its settings section. ExtensionContext::createExtensionContext answers a context
// only when a substitute of that id is registered, serves the current profile's kind and its
// section's "enabled" setting (default true) is on; otherwise null.
//
// Status events: dispatchStatusEventAsync may be called from any thread. The event goes to the
// extension's stored context (the last one made on that id, until it is disposed); with no
// stored context it is dropped. Events are delivered on the main loop, in the I/O phase of a
// later turn, in the order queued, never inside a running call. The queue is the host's one
// lock, which also serves the background thread substitutes answer from (runInBackground).
//
// Each substitute is set up by its settings section:
//   "<section>.enabled"           false turns the substitute off
//   "<section>.native.<name>"     a fixed answer of function <name> (the function is not run)
//   "<section>.native.raise"      a list of function names whose calls throw
// and scripted from tests (script): the next call of a function answers a value, fails (the
// function runs knowing it must fail), stays silent (answers null, the function is not run) or
// throws. Every call of a function of a table is recorded (calls).
//
// Registration, scripting and the call record are main-thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rt/PlatformProfile.h"
#include "rt/Value.h"

namespace rt {

class Array;
class ExtensionContext;
class Settings;

// One call of a native function, as its substitute sees it.
class NativeCall {
public:
    NativeCall(ExtensionContext& context, std::span<const Value> args, bool failing)
        : context_(context), args_(args), failing_(failing) {}

    ExtensionContext& context() const { return context_; }
    std::span<const Value> args() const { return args_; }
    // The argument at i; undefined past the end (a missing argument).
    const Value& arg(size_t i) const;
    // The text of a string argument; nothing when it is missing or no string.
    std::optional<std::string> stringArg(size_t i) const;
    // An int or uint argument as the native interface reads it: a number without a fraction
    // that fits the type; nothing otherwise.
    std::optional<int32_t> intArg(size_t i) const;
    std::optional<uint32_t> uintArg(size_t i) const;
    // A Boolean argument; nothing when it is missing or no Boolean.
    std::optional<bool> boolArg(size_t i) const;
    // Whether a test scripted this call to fail: the function shows its failure.
    bool failing() const { return failing_; }

private:
    ExtensionContext& context_;
    std::span<const Value> args_;
    bool failing_;
};

using NativeFunction = std::function<Value(NativeCall&)>;

// One row of a function table.
struct NamedFunction {
    std::string name;
    NativeFunction function;
};

// The native side of one extension.
class ExtensionSubstitute {
public:
    virtual ~ExtensionSubstitute() = default;

    virtual std::string extensionID() const = 0;
    // The key of its settings object ("deviceInfo").
    virtual std::string settingsSection() const = 0;
    virtual bool serves(PlatformKind kind) const = 0;

    // The extension's initializer: runs once, before the first context.
    virtual void initialize() {}
    // The context initializer: runs for each new context (already the stored one, so that
    // events it queues reach it) and answers the context's function table.
    virtual std::vector<NamedFunction> contextInitialized(ExtensionContext& context) = 0;
    // The context finalizer, on dispose.
    virtual void contextFinalized(ExtensionContext& context) { (void)context; }
    // The host is going away (the process ends): stop whatever runs on threads of its own.
    virtual void shutdown() {}
};

// What a test scripts for the next call of a function.
struct ScriptStep {
    enum class Kind { Answer, Fail, Silence, Throw };
    Kind kind = Kind::Answer;
    Value answer;
    std::string message;

    static ScriptStep answering(Value v) { return {Kind::Answer, std::move(v), {}}; }
    static ScriptStep failing() { return {Kind::Fail, Value(), {}}; }
    static ScriptStep silent() { return {Kind::Silence, Value(), {}}; }
    static ScriptStep throwing(std::string message = "") {
        return {Kind::Throw, Value(), std::move(message)};
    }
};

// One recorded call: the function's name and its arguments.
struct ExtensionCallRecord {
    std::string name;
    std::vector<Value> args;
};

class ExtensionHost {
public:
    // The record keeps this many calls per extension; older ones are dropped.
    static constexpr size_t kMaxRecordedCalls = 1000;

    static ExtensionHost& instance();

    // Registers a substitute, replacing one of the same id.
    void registerSubstitute(std::shared_ptr<ExtensionSubstitute> substitute);
    // The registered substitute of T's id (T::kExtensionID) when it is a T; else registers a new
    // T and answers it.
    template <class T>
    std::shared_ptr<T> install() {
        if (auto found = std::dynamic_pointer_cast<T>(substitute(T::kExtensionID))) return found;
        auto made = std::make_shared<T>();
        registerSubstitute(made);
        return made;
    }
    std::shared_ptr<ExtensionSubstitute> substitute(std::string_view extensionID) const;
    // Whether createExtensionContext would answer a context for the id now.
    bool enabled(std::string_view extensionID) const;
    // The settings section of a registered substitute (empty settings when absent).
    Settings settingsOf(std::string_view extensionID) const;

    // Queues a status event for the extension's stored context. Any thread.
    void dispatchStatusEventAsync(std::string_view extensionID, std::string code,
                                  std::string level);
    // Runs task on the host's background thread, after every task posted before. Any thread.
    void runInBackground(std::function<void()> task);
    // Blocks until every background task posted so far has run (tests, shutdown).
    void drainBackground();

    // Scripts the next call of a function of the extension; steps queue in order.
    void script(std::string_view extensionID, std::string_view function, ScriptStep step);
    void clearScripts(std::string_view extensionID);
    // The calls of the extension's functions so far, oldest first.
    const std::vector<ExtensionCallRecord>& calls(std::string_view extensionID) const;
    // The recorded calls of one function.
    std::vector<ExtensionCallRecord> callsOf(std::string_view extensionID,
                                             std::string_view function) const;
    void clearCalls(std::string_view extensionID);
    // Forgets every substitute, script and call record, as at start (a test program between
    // its cases); contexts already open keep their substitute.
    void startOver();

    ExtensionHost(const ExtensionHost&) = delete;
    ExtensionHost& operator=(const ExtensionHost&) = delete;

private:
    friend class ExtensionContext;
    ExtensionHost();
    ~ExtensionHost();

    struct Shared;
    struct Registration {
        std::shared_ptr<ExtensionSubstitute> substitute;
        bool initialized = false;
    };

    std::shared_ptr<ExtensionContext> open(std::string_view extensionID, const Value& type);
    void forget(const ExtensionContext& context);
    // What the next call of function takes, if a step is scripted.
    std::optional<ScriptStep> nextStep(std::string_view extensionID, std::string_view function);
    void record(std::string_view extensionID, std::string_view function,
                std::span<const Value> args);
    void deliver();

    std::unique_ptr<Shared> shared_;  // the one lock and what it guards
    std::map<std::string, Registration, std::less<>> substitutes_;
    std::map<std::string, std::map<std::string, std::deque<ScriptStep>, std::less<>>, std::less<>>
        scripts_;
    std::map<std::string, std::vector<ExtensionCallRecord>, std::less<>> calls_;
};

// Builds a script Array the way the native interface does: the length first, then each item
// that converts (convert answers 0 and sets out) at the next free index, so a failed item
// leaves the last slots unset rather than a hole in the middle.
std::shared_ptr<Array> buildNativeArray(size_t count,
                                        const std::function<int(size_t index, Value& out)>& convert);

}  // namespace rt
