// The script side of the channel extension "com.ane.sdk": the one object that owns the extension
// context, turns its operations into the native functions of the same names and turns the
// native side's status events back into callbacks, to the function values given to init2 where
// set, else to the callback object given to init.
//
// Without a context (the extension is off, or the platform has none) every operation takes its
// "extContext is null" path: it traces and reports its failure, so the caller still hears one
// outcome. The context's status events are first re-dispatched to this object's listeners.
//
// Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "anes/sdk/XMCallback.h"
#include "rt/EventDispatcher.h"
#include "rt/Function.h"
#include "rt/Value.h"

namespace rt {
class ExtensionContext;
class StatusEvent;
}  // namespace rt

namespace anes::sdk {

class XMUser;

class GameProxy : public rt::EventDispatcher {
public:
    static constexpr const char* kExtensionID = "com.ane.sdk";

    std::string className() const override { return "com.ane.sdk::GameProxy"; }

    // The singleton, made on first use; its construction opens the context.
    static std::shared_ptr<GameProxy> getInstance();
    // The context, or null.
    static const std::shared_ptr<rt::ExtensionContext>& extContext();

    GameProxy();

    void init(std::shared_ptr<XMCallback> callback);
    // The six callbacks, each called with the arguments of the XMCallback method of its name.
    void init2(rt::Function onInit, rt::Function onLogin, rt::Function onLogout, rt::Function onPay,
               rt::Function onChannelExit, rt::Function onGameExit);
    void login();
    void logout();
    void pay(int total, const std::string& unitName, int count, const std::string& callBackInfo,
             const std::string& callBackUrl);
    void charge(const std::string& itemName, int unitPrice, int defaultCount,
                const std::string& callBackInfo, const std::string& callBackUrl);
    // A failing native call ends as onGameExit("").
    void exit();
    // Sends the JSON text of obj.
    void setExtRoleData(const rt::Value& obj);
    // The native answer as text ("null" for a null answer); none without a context.
    std::optional<std::string> getMetaDataConfig(const std::string& key);
    std::optional<std::string> getChannelLabel();
    void release();

    // The context's "status" listener.
    void onStatus(rt::StatusEvent& event);

    // Forgets the singleton and the context, as a new process would (tests switch profiles).
    static void reset();

private:
    void initExtension();
    void doInitSuccess(const std::string& msg);
    void doInitFailure(const std::string& msg);
    void doLoginSuccess(const std::string& msg, const std::shared_ptr<XMUser>& user);
    void doLoginFailure(const std::string& msg);
    void doLogoutSuccess(const std::string& msg);
    void doLogoutFailure(const std::string& msg);
    void doPaySuccess(const std::string& msg);
    void doPayFailure(const std::string& msg);
    void doChannelExit(const std::string& msg);
    void doGameExit(const std::string& msg);
    // Whether a callback object is registered; traces the case either way.
    bool hasCallback(const char* name, const char* which) const;

    std::shared_ptr<XMCallback> mXMCallback;
    rt::Function mFun_onInit;
    rt::Function mFun_onLogin;
    rt::Function mFun_onLogout;
    rt::Function mFun_onPay;
    rt::Function mFun_onChannelExit;
    rt::Function mFun_onGameExit;
};

}  // namespace anes::sdk
