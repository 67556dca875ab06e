/*
 * Receives the account service's callbacks and relays them to an attached wrapper. init registers
 * the singleton's methods with GameProxy, or schedules a successful start on Windows. onInit
 * stores the outcome, and set_ljsdk replays it to a wrapper attached later; login, logout, pay and
 * exit callbacks are not kept, so they reach just a wrapper that is already attached. The relays
 * go through forward, which keeps the wrapper's exceptions from reaching the service.
 */
#include "launcher/ljsdkLoader.h"

#include "anes/sdk/GameProxy.h"
#include "anes/sdk/XMUser.h"
#include "launcher/Utils.h"
#include "rt/Event.h"
#include "rt/Function.h"
#include "rt/Log.h"
#include "rt/TimerQueue.h"
#include "sdk/ljSdk.h"

namespace launcher {

std::shared_ptr<ljsdkLoader> ljsdkLoader::instance;

std::shared_ptr<ljsdkLoader> ljsdkLoader::getMe() {
    if (!instance) instance = std::make_shared<ljsdkLoader>();
    return instance;
}

void ljsdkLoader::reset() {
    instance.reset();
    // The flags are static and outlive the instance, so they are cleared separately.
    isInited = false;
    isSDKLogined = false;
}

void ljsdkLoader::init() {
    try {
        auto me = getMe();
        if (Utils::isWindows()) {
            // Code 1 is the value onInit treats as success. The delay means the event comes after
            // init has returned, so a listener can still be added.
            rt::setTimeout(rt::fn(me.get(), [raw = me.get()] { raw->onInit(1, ""); }), 200);
            return;
        }
        anes::sdk::GameProxy::getInstance()->init2(
            rt::fn(me.get(), &ljsdkLoader::onInit), rt::fn(me.get(), &ljsdkLoader::onLogin),
            rt::fn(me.get(), &ljsdkLoader::onLogout), rt::fn(me.get(), &ljsdkLoader::onPay),
            rt::fn(me.get(), &ljsdkLoader::onChannelExit), rt::fn(me.get(), &ljsdkLoader::onGameExit));
    } catch (...) {
        // A service that cannot start leaves the launcher waiting for its own time-out.
    }
}

template <class F>
void ljsdkLoader::forward(const char* what, F&& call) {
    try {
        // Without a wrapper the callback is dropped silently. The argument what is the label that
        // opens the log entry when the call throws.
        if (_ljsdk) call(*_ljsdk);
    } catch (const std::exception& e) {
        rt::trace(what, e.what());
    } catch (...) {
        rt::trace(what);
    }
}

void ljsdkLoader::onInit(int code, const std::string& msg) {
    try {
        // The outcome is stored before the event goes out, so a listener already sees it in
        // initcode, initmsg and isInited.
        m_OnInit = true;
        initcode = code;
        initmsg = msg;
        if (code == 1) {
            rt::trace("初始化成功:" + msg);
            isInited = true;
            dispatchEvent(std::make_shared<rt::Event>(SDK_INITED));
        } else {
            // A failure clears the flag and is logged, but dispatches nothing: a listener for
            // SDK_INITED hears of success alone.
            isInited = false;
            rt::trace("初始化失败:" + msg);
        }
    } catch (...) {
        rt::trace("ljsdk.onInit error");
    }
    // Stands outside the try block above, so the wrapper learns the outcome, success or failure,
    // even when a listener threw.
    forward("ljsdk.onInit error", [&](sdk::ljSdk& s) { s.onInit(code, msg); });
}

void ljsdkLoader::set_ljsdk(std::shared_ptr<sdk::ljSdk> value) {
    _ljsdk = std::move(value);
    // If the service has already answered, the wrapper gets the stored outcome now; otherwise
    // onInit forwards it on arrival.
    if (m_OnInit) forward("ljsdk.onInit error", [&](sdk::ljSdk& s) { s.onInit(initcode, initmsg); });
}

void ljsdkLoader::onLogin(int code, const std::string& msg, const std::shared_ptr<anes::sdk::XMUser>& user) {
    forward("ljsdk.onLogin error", [&](sdk::ljSdk& s) { s.onLogin(code, msg, user); });
}
void ljsdkLoader::onLogout(int code, const std::string& msg) {
    forward("ljsdk.onLogout error", [&](sdk::ljSdk& s) { s.onLogout(code, msg); });
}
void ljsdkLoader::onPay(int code, const std::string& msg) {
    forward("ljsdk.onPay error", [&](sdk::ljSdk& s) { s.onPay(code, msg); });
}
void ljsdkLoader::onChannelExit(const std::string& msg) {
    forward("ljsdk.onChannelExit error", [&](sdk::ljSdk& s) { s.onChannelExit(msg); });
}
void ljsdkLoader::onGameExit(const std::string& msg) {
    forward("ljsdk.onGameExit error", [&](sdk::ljSdk& s) { s.onGameExit(msg); });
}

}  // namespace launcher
