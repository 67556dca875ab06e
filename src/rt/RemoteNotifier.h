// rt::RemoteNotifier: the runtime's remote-notification service, on this client a substitute
// scripted from the settings section "remoteNotifier":
//
//   "supportedStyles"  the notification styles the platform supports ("alert", "badge",
//                      "sound"); absent or empty: remote notifications are unsupported
//   "token"            the device token a subscription answers with ("" or absent: none)
//
// subscribe(options) is recorded and, on a supporting platform with a token, answered with a
// "token" RemoteNotificationEvent on a later turn, queued from the extension host's background
// thread. Tests inject "notification" and "status" events (injectNotification, injectStatus),
// which reach every notifier that has subscribed and still lives.
//
// Main thread only, except the background queueing inside.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rt/Event.h"
#include "rt/EventDispatcher.h"
#include "rt/Object.h"
#include "rt/Value.h"

namespace rt {

// The runtime's names of the notification styles.
struct NotificationStyle {
    static constexpr std::string_view ALERT = "alert";
    static constexpr std::string_view BADGE = "badge";
    static constexpr std::string_view SOUND = "sound";
};

// The options of a subscription: the styles asked for.
class RemoteNotifierSubscribeOptions : public Object {
public:
    std::string className() const override { return "flash.notifications::RemoteNotifierSubscribeOptions"; }
    std::vector<std::string> notificationStyles;
};

// "token" carries tokenId; "notification" carries data (the notification's members).
class RemoteNotificationEvent : public Event {
public:
    static constexpr std::string_view TOKEN = "token";
    static constexpr std::string_view NOTIFICATION = "notification";

    explicit RemoteNotificationEvent(std::string_view type, bool bubbles = false,
                                     bool cancelable = true, Value data = Value::null(),
                                     std::string tokenId = "")
        : Event(type, bubbles, cancelable), data(std::move(data)), tokenId(std::move(tokenId)) {}

    std::shared_ptr<Event> clone() const override { return cloneOf(*this); }
    std::string toString() const override { return toStringStart("RemoteNotificationEvent") + "]"; }

    Value data;
    std::string tokenId;
};

class RemoteNotifier : public EventDispatcher {
public:
    std::string className() const override { return "flash.notifications::RemoteNotifier"; }

    // The styles the platform supports (from the settings); empty when unsupported.
    static std::vector<std::string> supportedNotificationStyles();

    // Subscribes with the options' styles (null: none asked for). Every call is recorded; the
    // token follows on a later turn when the platform supports notifications and has a token.
    void subscribe(const std::shared_ptr<RemoteNotifierSubscribeOptions>& options = nullptr);
    // Ends the subscription: injected events no longer reach this notifier.
    void unsubscribe();

    // ---- the substitute's test side ----
    // The styles of every subscribe call so far, oldest first.
    static const std::vector<std::vector<std::string>>& subscriptions();
    // Forgets the record and every subscription, as a new process would.
    static void startOver();
    // Queues a "notification" with the data (an object's members) for every subscribed notifier.
    static void injectNotification(Value data);
    // Queues a "status" StatusEvent with code and level for every subscribed notifier.
    static void injectStatus(std::string code, std::string level);

private:
    // Queues the event for the notifiers from the background thread; delivered on the main
    // loop, to those still alive.
    static void queue(std::vector<std::weak_ptr<RemoteNotifier>> targets,
                      std::function<std::shared_ptr<Event>()> make);
    bool subscribed_ = false;
};

}  // namespace rt
