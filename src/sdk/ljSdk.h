// The game's one entry to the channel account-and-payment service: it registers its handlers
// with the channel extension's script side (anes::sdk::GameProxy), remembers whether the
// service is ready and whether a channel user is logged in, builds the game's account and login
// parameters from the channel user, reports the device to the login host, keeps the role data
// the channel wants (ljObj) and decides when it is sent and under which event name, and turns
// payment and exit outcomes into reactions of the game's interface.
//
// On the desktop build (SystemUtil::isWindows) the service is skipped: init dispatches
// SDK_INITED at once, and login, logout, pay, charge and the role reports do nothing.
//
// The login host is the setting "sdk.loginHost" (scheme and host); the device report goes to
// its "/idfa.php".
//
// Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "rt/DynamicObject.h"
#include "rt/EventDispatcher.h"

namespace anes::sdk {
class XMUser;
}
namespace rt {
class Event;
}
namespace starling::utils {
class RequestController;
}

namespace sdk {

class ljSdk : public rt::EventDispatcher {
public:
    static constexpr std::string_view SDK_INITED = "sdkinited";

    // ---- channel labels ----
    static constexpr std::string_view CHANNEL_IOSRUVEX = "ios_ruvex";
    static constexpr std::string_view CHANNEL_IOSRUVEX_MOLV = "ios_ruvex_molv";
    static constexpr std::string_view CHANNEL_IOSPerdoxa = "ios_perdoxa";
    static constexpr std::string_view CHANNEL_IOSGowt = "ios_gowt";
    static constexpr std::string_view CHANNEL_IOSGowtWesp = "ios_gowt_wesp";
    static constexpr std::string_view CHANNEL_IOSBOLTRA = "ios_boltra";
    static constexpr std::string_view CHANNEL_IOSWEMBRO = "ios_wembro";
    static constexpr std::string_view CHANNEL_IOSQUEL = "ios_quel";
    static constexpr std::string_view CHANNEL_IOSDABBO = "ios_dabbo";
    static constexpr std::string_view CHANNEL_ROSQ = "mix_rosq";
    static constexpr std::string_view CHANNEL_IOSHELVIK = "ios_helvik";

    // ---- state ----
    // The service answered its initialisation with success.
    static inline bool isInited = false;
    // A channel user is logged in.
    static inline bool isSDKLogined = false;
    // The last full role report passed its check.
    static inline bool setRoleDataSuc = false;
    // The player entered a game server in this session and the entry was reported. Setting it
    // false also starts a new, empty ljObj.
    static bool boEnterServer();
    static void setBoEnterServer(bool b);
    // The role data the channel wants (roleId, roleName, roleLevel, zoneId, _id, ...).
    static const std::shared_ptr<rt::DynamicObject>& ljObj();

    ljSdk() = default;
    // The singleton, made on first use.
    static std::shared_ptr<ljSdk> getMe();

    // ---- operations ----
    static void init();
    static void login();
    static void logout();
    // A payment of total cents × count, after the role data was checked.
    static void pay(int total, int count, const std::string& callBackInfo, const std::string& callBackUrl);
    static void charge(int unitPrice, int defaultCount, const std::string& callBackInfo,
                       const std::string& callBackUrl);
    static void exit();
    // Before a payment: reports the current role once, until a report passes.
    static void checkRoleData();
    // After ljObj changed: the first complete record reports entering the server (1500 ms after
    // asking the server for the online time), later ones report updates.
    static void checkExtendData();
    // Reports ljObj with its defaults, when a channel user is logged in and the record passes.
    static void setExtRoleData();
    // The report built from ljObj: every key in the channel's order, a missing one with its
    // default.
    static std::shared_ptr<rt::DynamicObject> roleReport();

    // The channel's label, mapped for the game ("dizivary" is "qqy"; on Android
    // "android_spelvor9665" is "android_spelvor"); "pc" when asking fails.
    std::string getChannelLabel();
    // The channel label, "_" and the user's channel user id; "" without a user.
    std::string getAccountId();
    const std::shared_ptr<anes::sdk::XMUser>& getUser() const { return mUser; }
    // Reports the device and the account to the login host.
    void getLoginhttp();

    // ---- the service's callbacks ----
    void onInit(int code, const std::string& msg);
    void onLogin(int code, const std::string& msg, const std::shared_ptr<anes::sdk::XMUser>& user);
    void onLogout(int code, const std::string& msg);
    void onPay(int code, const std::string& msg);
    void onChannelExit(const std::string& msg);
    void onGameExit(const std::string& msg);
    void onChannelExitConfirmed();
    void reportRoleData() {}

    // Location services were started.
    bool gps = false;

    // Forgets the class's state, as a new process would (tests).
    static void reset();

private:
    void onServerPatch(rt::Event& e);
    void onServerError(rt::Event& e);
    // Quits the application after releasing the channel.
    static void quit();

    std::shared_ptr<anes::sdk::XMUser> mUser;
    std::shared_ptr<starling::utils::RequestController> loginRequest_;
};

}  // namespace sdk
