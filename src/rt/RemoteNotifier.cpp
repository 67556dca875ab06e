/*
 * Records subscribe calls, answers them with a token from the settings and sends injected events
 * to subscribed notifiers. The record and the list of subscribers are shared by the whole process,
 * while subscribed_ marks each notifier that may still receive. Token, notification and status
 * events alike go through queue, which passes to a background thread and then back to the main
 * loop. The list holds weak pointers, so subscribing keeps no notifier alive.
 */
#include "rt/RemoteNotifier.h"

#include <algorithm>

#include "rt/ExtensionHost.h"
#include "rt/MainLoop.h"
#include "rt/Settings.h"
#include "rt/StatusEvent.h"

namespace rt {

namespace {

// The record keeps this many subscribe calls; older ones are dropped.
constexpr size_t kMaxRecorded = 1000;

std::vector<std::vector<std::string>>& recorded() {
    static std::vector<std::vector<std::string>> r;
    return r;
}

// The notifiers that have subscribed, main thread only.
std::vector<std::weak_ptr<RemoteNotifier>>& subscribers() {
    static std::vector<std::weak_ptr<RemoteNotifier>> s;
    return s;
}

// Returns a copy, so an injected event is aimed at those listed now, and later changes to the list
// don't disturb its delivery.
std::vector<std::weak_ptr<RemoteNotifier>> liveSubscribers() {
    auto& s = subscribers();
    s.erase(std::remove_if(s.begin(), s.end(), [](const auto& w) { return w.expired(); }), s.end());
    return s;
}

Settings section() { return Settings::current().sub("remoteNotifier"); }

}  // namespace

std::vector<std::string> RemoteNotifier::supportedNotificationStyles() {
    std::vector<std::string> styles;
    const Settings s = section();
    // A missing or non-array entry gives an empty list, which subscribe takes as an unsupported
    // platform.
    if (const auto* list = s.find("supportedStyles"); list && list->is_array()) {
        for (const auto& v : *list)
            if (v.is_string()) styles.push_back(v.get<std::string>());
    }
    return styles;
}

void RemoteNotifier::subscribe(const std::shared_ptr<RemoteNotifierSubscribeOptions>& options) {
    auto& r = recorded();
    // With 1000 calls held, the next one drops the first.
    if (r.size() >= kMaxRecorded) r.erase(r.begin());
    r.push_back(options ? options->notificationStyles : std::vector<std::string>{});
    // Without the flag, a second subscribe would list the notifier twice and each injected event
    // would reach it twice.
    if (!subscribed_) {
        subscribed_ = true;
        if (auto self = sharedAs<RemoteNotifier>()) subscribers().push_back(self);
    }
    if (supportedNotificationStyles().empty()) return;
    std::string token = section().getString("token");
    if (token.empty()) return;
    // Only the caller gets the token, and again on each further subscribe.
    std::vector<std::weak_ptr<RemoteNotifier>> target;
    if (auto self = sharedAs<RemoteNotifier>()) target.push_back(self);
    queue(std::move(target), [token = std::move(token)] {
        return std::make_shared<RemoteNotificationEvent>(RemoteNotificationEvent::TOKEN, false,
                                                         true, Value::null(), token);
    });
}

void RemoteNotifier::unsubscribe() {
    // This also stops events already queued, as queue tests the flag at delivery.
    subscribed_ = false;
    auto& s = subscribers();
    s.erase(std::remove_if(s.begin(), s.end(),
                           [this](const auto& w) {
                               auto p = w.lock();
                               return !p || p.get() == this;
                           }),
            s.end());
}

const std::vector<std::vector<std::string>>& RemoteNotifier::subscriptions() { return recorded(); }

void RemoteNotifier::startOver() {
    recorded().clear();
    // The flags are cleared while the list can still be walked: a notifier left marked would not
    // be listed again by its next subscribe.
    for (const auto& w : subscribers())
        if (auto n = w.lock()) n->subscribed_ = false;
    subscribers().clear();
}

void RemoteNotifier::injectNotification(Value data) {
    queue(liveSubscribers(), [data = std::move(data)] {
        return std::make_shared<RemoteNotificationEvent>(RemoteNotificationEvent::NOTIFICATION,
                                                         false, true, data);
    });
}

void RemoteNotifier::injectStatus(std::string code, std::string level) {
    queue(liveSubscribers(), [code = std::move(code), level = std::move(level)] {
        return std::make_shared<StatusEvent>(StatusEvent::STATUS, false, false, code, level);
    });
}

void RemoteNotifier::queue(std::vector<std::weak_ptr<RemoteNotifier>> targets,
                           std::function<std::shared_ptr<Event>()> make) {
    if (targets.empty()) return;
    // The platform answers from a thread of its own; the event itself is made and sent on the
    // main loop.
    auto deliver = [targets = std::move(targets), make = std::move(make)] {
        // make runs once per notifier, so each gets its own event; the locked pointer keeps the
        // notifier alive during dispatch.
        for (const auto& t : targets) {
            auto notifier = t.lock();
            if (notifier && notifier->subscribed_) notifier->dispatchGuarded(make());
        }
    };
    ExtensionHost::instance().runInBackground(
        [deliver = std::move(deliver)]() mutable { MainLoop::instance().post(std::move(deliver)); });
}

}  // namespace rt
