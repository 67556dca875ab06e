#include "rt/ExtensionHost.h"

#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "rt/Array.h"
#include "rt/Error.h"
#include "rt/ExtensionContext.h"
#include "rt/Log.h"
#include "rt/MainLoop.h"
#include "rt/Settings.h"
#include "rt/StatusEvent.h"

namespace rt {

namespace {

const std::vector<ExtensionCallRecord>& noCalls() {
    static const std::vector<ExtensionCallRecord> none;
    return none;
}

}  // namespace

// ---- NativeCall ----

const Value& NativeCall::arg(size_t i) const {
    static const Value missing;
    return i < args_.size() ? args_[i] : missing;
}

std::optional<std::string> NativeCall::stringArg(size_t i) const {
    const Value& v = arg(i);
    if (!v.isString()) return std::nullopt;
    return v.asString();
}

namespace {

// The argument as a whole number within [lo, hi], or nothing.
std::optional<double> wholeArg(const Value& v, double lo, double hi) {
    if (!v.isNumeric()) return std::nullopt;
    const double d = v.toNumber();
    if (!(d >= lo && d <= hi) || d != std::trunc(d)) return std::nullopt;
    return d;
}

}  // namespace

std::optional<int32_t> NativeCall::intArg(size_t i) const {
    const auto d = wholeArg(arg(i), -2147483648.0, 2147483647.0);
    if (!d) return std::nullopt;
    return static_cast<int32_t>(*d);
}

std::optional<uint32_t> NativeCall::uintArg(size_t i) const {
    const auto d = wholeArg(arg(i), 0.0, 4294967295.0);
    if (!d) return std::nullopt;
    return static_cast<uint32_t>(*d);
}

std::optional<bool> NativeCall::boolArg(size_t i) const {
    const Value& v = arg(i);
    if (!v.isBoolean()) return std::nullopt;
    return v.asBool();
}

// ---- the shared part: the one lock ----

struct ExtensionHost::Shared {
    struct Pending {
        std::weak_ptr<ExtensionContext> context;
        std::string code;
        std::string level;
    };

    std::mutex mu;
    std::condition_variable wake;  // background tasks and drains
    std::map<std::string, std::weak_ptr<ExtensionContext>, std::less<>> stored;
    std::vector<Pending> events;
    std::deque<std::function<void()>> tasks;
    uint64_t posted = 0;
    uint64_t finished = 0;
    bool stopping = false;
    std::thread worker;
    int poller = 0;

    void work() {
        std::unique_lock<std::mutex> lock(mu);
        while (true) {
            wake.wait(lock, [&] { return stopping || !tasks.empty(); });
            if (tasks.empty()) return;  // stopping, with nothing left
            auto task = std::move(tasks.front());
            tasks.pop_front();
            lock.unlock();
            // Not the error boundary: that reports on the main thread's dispatcher.
            try {
                task();
            } catch (const std::exception& e) {
                logError(std::string("extension background task failed: ") + e.what());
            } catch (...) {
                logError("extension background task failed");
            }
            task = nullptr;
            lock.lock();
            ++finished;
            wake.notify_all();
        }
    }
};

// ---- the host ----

ExtensionHost& ExtensionHost::instance() {
    static ExtensionHost host;
    return host;
}

ExtensionHost::ExtensionHost() : shared_(std::make_unique<Shared>()) {
    shared_->poller = MainLoop::instance().addPoller("extension status events", [this] { deliver(); });
}

ExtensionHost::~ExtensionHost() {
    MainLoop::instance().removePoller(shared_->poller);
    for (auto& [id, reg] : substitutes_) reg.substitute->shutdown();
    {
        std::lock_guard<std::mutex> lock(shared_->mu);
        shared_->stopping = true;
    }
    shared_->wake.notify_all();
    if (shared_->worker.joinable()) shared_->worker.join();
}

void ExtensionHost::registerSubstitute(std::shared_ptr<ExtensionSubstitute> substitute) {
    if (!substitute) throwNullReference();
    std::string id = substitute->extensionID();
    substitutes_[id] = Registration{std::move(substitute), false};
}

std::shared_ptr<ExtensionSubstitute> ExtensionHost::substitute(std::string_view extensionID) const {
    auto it = substitutes_.find(extensionID);
    return it == substitutes_.end() ? nullptr : it->second.substitute;
}

Settings ExtensionHost::settingsOf(std::string_view extensionID) const {
    auto sub = substitute(extensionID);
    if (!sub) return Settings();
    return Settings::current().sub(sub->settingsSection());
}

bool ExtensionHost::enabled(std::string_view extensionID) const {
    auto sub = substitute(extensionID);
    if (!sub || !sub->serves(PlatformProfile::current().kind())) return false;
    return settingsOf(extensionID).getBool("enabled", true);
}

std::shared_ptr<ExtensionContext> ExtensionHost::open(std::string_view extensionID,
                                                      const Value& type) {
    if (!enabled(extensionID)) return nullptr;
    auto it = substitutes_.find(extensionID);
    Registration& reg = it->second;
    // Held for the length of the call: a test may register another substitute meanwhile.
    std::shared_ptr<ExtensionSubstitute> sub = reg.substitute;
    if (!reg.initialized) {
        reg.initialized = true;
        sub->initialize();
    }
    auto context = std::make_shared<ExtensionContext>(ExtensionContext::Token{},
                                                      std::string(extensionID), type, sub);
    {
        std::lock_guard<std::mutex> lock(shared_->mu);
        shared_->stored[std::string(extensionID)] = context;
    }
    context->functions_ = sub->contextInitialized(*context);
    return context;
}

void ExtensionHost::forget(const ExtensionContext& context) {
    std::lock_guard<std::mutex> lock(shared_->mu);
    auto it = shared_->stored.find(context.extensionID());
    if (it != shared_->stored.end() && it->second.lock().get() == &context) shared_->stored.erase(it);
}

void ExtensionHost::dispatchStatusEventAsync(std::string_view extensionID, std::string code,
                                             std::string level) {
    std::lock_guard<std::mutex> lock(shared_->mu);
    auto it = shared_->stored.find(extensionID);
    if (it == shared_->stored.end() || it->second.expired()) return;  // no context: dropped
    shared_->events.push_back({it->second, std::move(code), std::move(level)});
}

void ExtensionHost::deliver() {
    std::vector<Shared::Pending> events;
    {
        std::lock_guard<std::mutex> lock(shared_->mu);
        if (shared_->events.empty()) return;
        events.swap(shared_->events);
    }
    for (auto& e : events) {
        std::shared_ptr<ExtensionContext> context = e.context.lock();
        if (!context || context->disposed()) continue;
        context->dispatchGuarded(std::make_shared<StatusEvent>(
            StatusEvent::STATUS, false, false, std::move(e.code), std::move(e.level)));
    }
}

void ExtensionHost::runInBackground(std::function<void()> task) {
    {
        std::lock_guard<std::mutex> lock(shared_->mu);
        if (shared_->stopping) return;
        shared_->tasks.push_back(std::move(task));
        ++shared_->posted;
        if (!shared_->worker.joinable()) shared_->worker = std::thread([s = shared_.get()] { s->work(); });
    }
    shared_->wake.notify_all();
}

void ExtensionHost::drainBackground() {
    std::unique_lock<std::mutex> lock(shared_->mu);
    const uint64_t target = shared_->posted;
    shared_->wake.wait(lock, [&] { return shared_->finished >= target || shared_->stopping; });
}

void ExtensionHost::script(std::string_view extensionID, std::string_view function,
                           ScriptStep step) {
    auto& byName = scripts_[std::string(extensionID)];
    byName[std::string(function)].push_back(std::move(step));
}

void ExtensionHost::clearScripts(std::string_view extensionID) {
    auto it = scripts_.find(extensionID);
    if (it != scripts_.end()) scripts_.erase(it);
}

std::optional<ScriptStep> ExtensionHost::nextStep(std::string_view extensionID,
                                                  std::string_view function) {
    auto it = scripts_.find(extensionID);
    if (it == scripts_.end()) return std::nullopt;
    auto f = it->second.find(function);
    if (f == it->second.end() || f->second.empty()) return std::nullopt;
    ScriptStep step = std::move(f->second.front());
    f->second.pop_front();
    return step;
}

void ExtensionHost::record(std::string_view extensionID, std::string_view function,
                           std::span<const Value> args) {
    auto& list = calls_[std::string(extensionID)];
    if (list.size() >= kMaxRecordedCalls) list.erase(list.begin());
    list.push_back({std::string(function), std::vector<Value>(args.begin(), args.end())});
}

const std::vector<ExtensionCallRecord>& ExtensionHost::calls(std::string_view extensionID) const {
    auto it = calls_.find(extensionID);
    return it == calls_.end() ? noCalls() : it->second;
}

std::vector<ExtensionCallRecord> ExtensionHost::callsOf(std::string_view extensionID,
                                                        std::string_view function) const {
    std::vector<ExtensionCallRecord> out;
    for (const auto& c : calls(extensionID))
        if (c.name == function) out.push_back(c);
    return out;
}

void ExtensionHost::clearCalls(std::string_view extensionID) {
    auto it = calls_.find(extensionID);
    if (it != calls_.end()) it->second.clear();
}

void ExtensionHost::startOver() {
    substitutes_.clear();
    scripts_.clear();
    calls_.clear();
}

std::shared_ptr<Array> buildNativeArray(size_t count,
                                        const std::function<int(size_t, Value&)>& convert) {
    auto array = Array::make();
    array->setLength(static_cast<uint32_t>(count));
    uint32_t next = 0;
    for (size_t i = 0; i < count; ++i) {
        Value item;
        if (convert(i, item) == 0) array->set(next++, std::move(item));
    }
    return array;
}

}  // namespace rt
