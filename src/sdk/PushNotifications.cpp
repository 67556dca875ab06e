/*
 * Subscribes the device to remote notifications and turns the token it gets into a registration
 * with the push server. The constructor wires the notifier's events to the handlers; a token event
 * only fills sToken, and sendTokenToGame posts it later, when it is called. The HTTP status
 * handler empties sToken on a 200, which turns further sends into no-ops until another token event
 * fills it. Each activation subscribes again with the same options object.
 */
#include "sdk/PushNotifications.h"

#include "Game.h"
#include "Kelb_Main.h"
#include "rt/Application.h"
#include "rt/Function.h"
#include "rt/HTTPStatusEvent.h"
#include "rt/IOErrorEvent.h"
#include "rt/Json.h"
#include "rt/Log.h"
#include "rt/RemoteNotifier.h"
#include "rt/Settings.h"
#include "rt/StatusEvent.h"
#include "rt/URLLoader.h"
#include "rt/URLRequest.h"
#include "starling/native/Stage.h"
#include "starling/utils/Base64.h"

namespace sdk {

namespace {

// A comma goes in only once out holds text: {"alert", "badge"} gives "alert,badge" and an empty
// list gives "".
std::string joined(const std::vector<std::string>& list) {
    std::string out;
    for (const auto& s : list) {
        if (!out.empty()) out += ",";
        out += s;
    }
    return out;
}

// A value as a quoted JSON text, escaped.
std::string quoted(const std::string& v) { return rt::JSON::stringify(rt::Value(v)); }

}  // namespace

PushNotifications::PushNotifications()
    : subscribeOptions(std::make_shared<rt::RemoteNotifierSubscribeOptions>()),
      remoteNot(std::make_shared<rt::RemoteNotifier>()),
      urlLoad(std::make_shared<rt::URLLoader>()) {
    rt::trace("SupportedNotification Styles: " + joined(rt::RemoteNotifier::supportedNotificationStyles()));
    rt::trace("Before Preferred notificationStyles: " + joined(subscribeOptions->notificationStyles));
    preferredStyles = {"alert", "badge", "sound"};
    // The styles must be in the options before subscribe is called below. activateHandler passes
    // this same object, so they hold for later subscriptions too.
    subscribeOptions->notificationStyles = preferredStyles;
    rt::trace("After Preferred notificationStyles:" + joined(subscribeOptions->notificationStyles));
    remoteNot->subscribe(subscribeOptions);
    remoteNot->addEventListener(rt::RemoteNotificationEvent::TOKEN, rt::fn(this, &PushNotifications::tokenHandler));
    remoteNot->addEventListener(rt::RemoteNotificationEvent::NOTIFICATION,
                                rt::fn(this, &PushNotifications::notificationHandler));
    remoteNot->addEventListener(rt::StatusEvent::STATUS, rt::fn(this, &PushNotifications::statusHandler));
    // The application's activation, as the native stage passes it on.
    rt::EventDispatcher* stage = starling::native::Stage::current();
    if (!stage) stage = rt::Application::nativeApplication().get();
    stage->addEventListener(rt::Event::ACTIVATE, rt::fn(this, &PushNotifications::activateHandler));
}

// Overwrites any earlier token and sends nothing by itself; sendTokenToGame picks up the latest
// one.
void PushNotifications::tokenHandler(rt::RemoteNotificationEvent& e) { sToken = e.tokenId; }

void PushNotifications::notificationHandler(rt::RemoteNotificationEvent& e) {
    rt::trace("nRemoteNotificationEvent type: " + e.type());
    rt::trace(std::string("\nbubbles: ") + (e.bubbles() ? "true" : "false"));
    rt::trace(std::string("\ncancelable ") + (e.cancelable() ? "true" : "false"));
    rt::trace("\ndata:" + rt::JSON::stringify(e.data));
}

void PushNotifications::statusHandler(rt::StatusEvent& e) {
    rt::trace("\n statusHandler");
    rt::trace("event Level" + e.level);
    rt::trace("\nevent code " + e.code);
    const auto target = e.currentTarget();
    // The target may be null, so it is tested before being wrapped as a value for its text.
    rt::trace("\ne.currentTarget: " + (target ? rt::Value(target).toString() : std::string("null")));
}

void PushNotifications::activateHandler(rt::Event&) {
    // An empty style list is taken as no support, and the subscription is left as it was.
    if (rt::RemoteNotifier::supportedNotificationStyles().empty()) {
        rt::trace("Remote Notifications not supported on this Platform !");
        return;
    }
    // The service hands the token over again.
    remoteNot->subscribe(subscribeOptions);
}

std::string PushNotifications::registrationText(const std::string& account, const std::string& onlyid,
                                                 const std::string& name, const std::string& token) {
    // For account "a", onlyid "7", name "Bo" and token "t" this gives
    // {"account":"a",onlyid:"7","name":"Bo","token":"t"}. A quote inside a character name is
    // escaped by quoted, so it cannot end its text early.
    return "{\"account\":" + quoted(account) + ",onlyid:" + quoted(onlyid) + ",\"name\":" + quoted(name) +
           ",\"token\":" + quoted(token) + "}";
}

void PushNotifications::sendTokenToGame() {
    // Empty before the first token event and again after a registration answered 200.
    if (sToken.empty()) return;
    const std::string host = rt::Settings::current().getString("sdk.pushHost");
    if (host.empty()) {
        rt::trace("the push server has no address: the token is not registered");
        return;
    }
    urlString = host + "/addtoken.php";
    urlreq = rt::URLRequest::make(urlString);
    urlreq->method = "POST";
    // Account, id and name are read at the moment of sending, so the main player must exist by
    // then.
    urlreq->data = starling::utils::Base64::encode(registrationText(
        Kelb_Main::szAccount, Kelb_Main::dwUserOnlyId2, Game::mainPlayer()->m_szName(), sToken));
    urlLoad->addEventListener(rt::IOErrorEvent::IO_ERROR, rt::fn(this, &PushNotifications::iohandler));
    urlLoad->addEventListener(rt::Event::COMPLETE, rt::fn(this, &PushNotifications::compHandler));
    urlLoad->addEventListener(rt::HTTPStatusEvent::HTTP_STATUS, rt::fn(this, &PushNotifications::httpHandler));
    urlLoad->load(urlreq);
}

void PushNotifications::httpHandler(rt::HTTPStatusEvent& e) {
    rt::trace("\n in httpstatus handler,Status: " + std::to_string(e.status));
    // Registered: the same token is not sent twice.
    if (e.status == 200) sToken.clear();
}

void PushNotifications::compHandler(rt::Event& e) {
    rt::trace("\n In Complete handler,status: " + e.type() + "\n");
}

// Leaves sToken as it is; there is no retry from here, only from another call to sendTokenToGame.
void PushNotifications::iohandler(rt::IOErrorEvent& e) {
    rt::trace("\n In IOError handler" + std::to_string(e.errorID) + " " + e.type());
}

}  // namespace sdk
