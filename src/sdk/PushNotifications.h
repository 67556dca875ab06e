// The game's push registration: subscribes the device to remote notifications, keeps the token
// the service hands back and registers it with the game's push server, together with the
// player's account, unique id and character name. Received notifications are only traced.
//
// One instance exists per process (Kelb_Main::m_pushNotifi). The push server's address is the
// setting "sdk.pushHost" (scheme, host and port); the registration goes to its "/addtoken.php".
//
// Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "rt/EventDispatcher.h"

namespace rt {
class Event;
class HTTPStatusEvent;
class IOErrorEvent;
class RemoteNotificationEvent;
class RemoteNotifier;
class RemoteNotifierSubscribeOptions;
class StatusEvent;
class URLLoader;
class URLRequest;
}  // namespace rt

namespace sdk {

class PushNotifications : public rt::EventDispatcher {
public:
    // Subscribes at once and again on every activation of the application (heard on the native
    // stage, or on the application while there is none).
    PushNotifications();

    std::vector<std::string> notiStyles;
    // "alert", "badge", "sound".
    std::vector<std::string> preferredStyles;
    std::shared_ptr<rt::RemoteNotifierSubscribeOptions> subscribeOptions;
    std::shared_ptr<rt::RemoteNotifier> remoteNot;
    // The token of the last token event; emptied once a registration answered 200.
    std::string sToken;
    std::string urlString;
    std::shared_ptr<rt::URLRequest> urlreq;
    std::shared_ptr<rt::URLLoader> urlLoad;

    void tokenHandler(rt::RemoteNotificationEvent& e);
    void notificationHandler(rt::RemoteNotificationEvent& e);
    void statusHandler(rt::StatusEvent& e);
    void activateHandler(rt::Event& e);
    // Registers the token with the push server; nothing while there is none.
    void sendTokenToGame();

    // The registration's body before Base64: the four members in order, onlyid's key unquoted,
    // each value a quoted and escaped JSON text.
    static std::string registrationText(const std::string& account, const std::string& onlyid,
                                        const std::string& name, const std::string& token);

private:
    void httpHandler(rt::HTTPStatusEvent& e);
    void compHandler(rt::Event& e);
    void iohandler(rt::IOErrorEvent& e);
};

}  // namespace sdk
