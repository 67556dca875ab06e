// The launcher's start of the channel account service, before the game module exists: it takes
// the service's callbacks (GameProxy.init2), keeps the initialisation outcome, dispatches
// "sdkinited" when the service is ready, and forwards every later callback to the game's wrapper
// once the game attaches it (set_ljsdk), replaying the initialisation outcome at the attachment.
// Errors of the attached wrapper are traced and stay here. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "rt/EventDispatcher.h"
#include "sdk/ljSdk.h"

namespace anes::sdk {
class XMUser;
}

namespace launcher {

class ljsdkLoader : public rt::EventDispatcher {
public:
    // The same event and channel labels as the game's service wrapper.
    static constexpr std::string_view SDK_INITED = sdk::ljSdk::SDK_INITED;
    static constexpr std::string_view CHANNEL_IOSRUVEX = sdk::ljSdk::CHANNEL_IOSRUVEX;
    static constexpr std::string_view CHANNEL_IOSRUVEX_MOLV = sdk::ljSdk::CHANNEL_IOSRUVEX_MOLV;
    static constexpr std::string_view CHANNEL_IOSPerdoxa = sdk::ljSdk::CHANNEL_IOSPerdoxa;
    static constexpr std::string_view CHANNEL_IOSGowt = sdk::ljSdk::CHANNEL_IOSGowt;
    static constexpr std::string_view CHANNEL_IOSGowtWesp = sdk::ljSdk::CHANNEL_IOSGowtWesp;
    static constexpr std::string_view CHANNEL_IOSBOLTRA = sdk::ljSdk::CHANNEL_IOSBOLTRA;
    static inline bool isInited = false;
    static inline bool isSDKLogined = false;

    static std::shared_ptr<ljsdkLoader> getMe();
    // Forgets the singleton and the flags (tests).
    static void reset();
    // Starts the service: on the desktop build "ready" (code 1) 200 ms later, else through
    // GameProxy.init2. Never throws.
    static void init();

    const std::shared_ptr<sdk::ljSdk>& ljsdk() const { return _ljsdk; }
    void set_ljsdk(std::shared_ptr<sdk::ljSdk> value);

    void onInit(int code, const std::string& msg);
    void onLogin(int code, const std::string& msg, const std::shared_ptr<anes::sdk::XMUser>& user);
    void onLogout(int code, const std::string& msg);
    void onPay(int code, const std::string& msg);
    void onChannelExit(const std::string& msg);
    void onGameExit(const std::string& msg);
    void ljSdk() {}

    bool m_OnInit = false;
    int initcode = 0;
    std::string initmsg;

private:
    static std::shared_ptr<ljsdkLoader> instance;
    template <class F>
    void forward(const char* what, F&& call);
    std::shared_ptr<sdk::ljSdk> _ljsdk;
};

}  // namespace launcher
