#include "anes/sdk/GameProxy.h"

#include "anes/sdk/XMConst.h"
#include "anes/sdk/XMUser.h"
#include "anes/sdk/native/ChannelExtension.h"
#include "rt/Error.h"
#include "rt/ExtensionContext.h"
#include "rt/Json.h"
#include "rt/Log.h"
#include "rt/StatusEvent.h"

namespace anes::sdk {

namespace {

struct Statics {
    std::shared_ptr<rt::ExtensionContext> extContext;
    std::shared_ptr<GameProxy> mInstance;
};

// Never destroyed: the context may outlive the other statics at exit.
Statics*& statics() {
    static auto* s = new Statics;
    return s;
}

}  // namespace

std::shared_ptr<GameProxy> GameProxy::getInstance() {
    Statics& s = *statics();
    if (!s.mInstance) s.mInstance = std::make_shared<GameProxy>();
    if (!s.extContext) rt::trace("extContext is null, we will return a null GameProxy instance");
    return s.mInstance;
}

const std::shared_ptr<rt::ExtensionContext>& GameProxy::extContext() { return statics()->extContext; }

void GameProxy::reset() {
    Statics*& s = statics();
    delete s;
    s = new Statics;
}

GameProxy::GameProxy() {
    rt::trace("constructor function GameProxy be called");
    if (!statics()->extContext) initExtension();
}

void GameProxy::initExtension() {
    rt::trace("function initExtension be called");
    native::ChannelExtension::install();
    auto context = rt::ExtensionContext::createExtensionContext(kExtensionID);
    // Without a context the operations take their "extContext is null" paths.
    if (!context) return;
    context->addEventListener(rt::StatusEvent::STATUS, rt::fn(this, &GameProxy::onStatus));
    statics()->extContext = std::move(context);
}

void GameProxy::init(std::shared_ptr<XMCallback> callback) {
    mXMCallback = std::move(callback);
    rt::trace("int function be called");
    if (const auto& c = extContext()) {
        c->call(XMConst::REQ_INIT);
    } else {
        rt::trace("init failure by: extContext is null");
        doInitFailure("extContext is null");
    }
}

void GameProxy::init2(rt::Function onInit, rt::Function onLogin, rt::Function onLogout,
                      rt::Function onPay, rt::Function onChannelExit, rt::Function onGameExit) {
    mFun_onInit = std::move(onInit);
    mFun_onLogin = std::move(onLogin);
    mFun_onLogout = std::move(onLogout);
    mFun_onPay = std::move(onPay);
    mFun_onChannelExit = std::move(onChannelExit);
    mFun_onGameExit = std::move(onGameExit);
    if (const auto& c = extContext()) {
        c->call(XMConst::REQ_INIT);
    } else {
        rt::trace("init failure by: extContext is null");
        doInitFailure("extContext is null");
    }
}

void GameProxy::login() {
    rt::trace("login function be called");
    if (const auto& c = extContext()) {
        c->call(XMConst::REQ_LOGIN);
    } else {
        rt::trace("login failure by: extContext is null");
        doLoginFailure("extContent is null");
    }
}

void GameProxy::logout() {
    rt::trace("logout function be called");
    if (const auto& c = extContext()) {
        c->call(XMConst::REQ_LOGOUT);
    } else {
        rt::trace("logout failure by: extContext is null");
        doLogoutFailure("extContext is null");
    }
}

void GameProxy::pay(int total, const std::string& unitName, int count, const std::string& callBackInfo,
                    const std::string& callBackUrl) {
    rt::trace("pay function be called");
    if (const auto& c = extContext()) {
        c->call(XMConst::REQ_PAY, total, unitName, count, callBackInfo, callBackUrl);
    } else {
        rt::trace("pay failure by: extContext is null");
        doPayFailure("extContext is null");
    }
}

void GameProxy::charge(const std::string& itemName, int unitPrice, int defaultCount,
                       const std::string& callBackInfo, const std::string& callBackUrl) {
    rt::trace("charge function be called");
    if (const auto& c = extContext()) {
        c->call(XMConst::REQ_CHARGE, itemName, unitPrice, defaultCount, callBackInfo, callBackUrl);
    } else {
        rt::trace("charge failure by: extContext is null");
        doPayFailure("extContext is null");
    }
}

void GameProxy::exit() {
    rt::trace("exit function be called");
    const auto& c = extContext();
    if (!c) {
        rt::trace("exit failure by: extContext is null");
        doGameExit("extContent is null");
        return;
    }
    try {
        c->call(XMConst::REQ_EXIT);
    } catch (const rt::Error&) {
        doGameExit("");
    }
}

void GameProxy::setExtRoleData(const rt::Value& obj) {
    rt::trace("function setExtRoleData be called");
    if (const auto& c = extContext()) c->call(XMConst::REQ_SET_ROLE_DATA, rt::JSON::stringify(obj));
    else rt::trace("extContext is null, setExtRoleData function call failure");
}

std::optional<std::string> GameProxy::getMetaDataConfig(const std::string& key) {
    rt::trace("function getMetaDataConfig be called");
    const auto& c = extContext();
    if (!c) {
        rt::trace("extContext is null, getMetaDataConfig function call failure");
        return std::nullopt;
    }
    return c->call(XMConst::REQ_GET_METADATA_CONFIG, key).toString();
}

std::optional<std::string> GameProxy::getChannelLabel() {
    const auto& c = extContext();
    if (!c) {
        rt::trace("extContext is null, getChannelLabel function call failure");
        return std::nullopt;
    }
    return c->call(XMConst::REQ_GET_CHANNEL_LABEL).toString();
}

void GameProxy::release() {
    rt::trace("function release be called");
    if (const auto& c = extContext()) c->call(XMConst::REQ_RELEASE);
    else rt::trace("extContext is null, release function call failure");
}

void GameProxy::onStatus(rt::StatusEvent& event) {
    // The level is never traced: it can carry the login token.
    rt::trace("code:" + event.code);
    dispatchEvent(event.clone());
    const std::string& code = event.code;
    const std::string& level = event.level;
    if (code == XMConst::RESP_INIT_SUCCESS) {
        rt::trace("receive 'INIT_SUCCESS' message from native");
        doInitSuccess(level);
    } else if (code == XMConst::RESP_INIT_FAILURE) {
        rt::trace("receive 'INIT_FAILURE' message from native");
        doInitFailure(level);
    } else if (code == XMConst::RESP_LOGIN_SUCCESS) {
        rt::trace("receive 'LOGIN_SUCCESS' message from native");
        const rt::Value o = rt::JSON::parse(level);
        if (!o.isObject())
            throw rt::runtimeError<rt::TypeError>(1034, "the login answer is not a JSON object");
        auto user = std::make_shared<XMUser>();
        user->setUserId(o.get("userID"));
        user->setUserName(o.get("username"));
        user->setChannelUserId(o.get("channelUserID"));
        user->setToken(o.get("token"));
        user->setChannelId(o.get("channelID"));
        user->setProductCode(o.get("productCode"));
        doLoginSuccess("login success", user);
    } else if (code == XMConst::RESP_LOGIN_FAILURE) {
        rt::trace("receive 'LOGIN_FAILURE' message from native");
        doLoginFailure(level);
    } else if (code == XMConst::RESP_LOGOUT) {
        rt::trace("receive 'LOGOUT' message from native");
        doLogoutSuccess("logout success");
    } else if (code == XMConst::RESP_PAY_SUCCESS) {
        rt::trace("receive 'PAY_SUCCESS' message from native");
        doPaySuccess(level);
    } else if (code == XMConst::RESP_PAY_FAILURE) {
        rt::trace("receive 'PAY_FAILURE' message from native");
        doPayFailure(level);
    } else if (code == XMConst::RESP_EXIT_CHANNEL) {
        rt::trace("receive 'EXIT_BY_CHANNEL' message from native");
        doChannelExit("exit by channel");
    } else if (code == XMConst::RESP_EXIT_GAME) {
        rt::trace("receive 'EXIT_BY_GAME' message from native");
        doGameExit("exit by game");
    }
}

bool GameProxy::hasCallback(const char* name, const char* which) const {
    if (mXMCallback) {
        rt::trace(std::string("mXMCallback is'n null, we will call ") + name + " by " + which);
        return true;
    }
    rt::trace(std::string("mXMCallback is null, we can't call ") + name + " by " + which);
    return false;
}

void GameProxy::doInitSuccess(const std::string& msg) {
    if (mFun_onInit) mFun_onInit(XMConst::CODE_SUCCESS, msg);
    else if (hasCallback("onInit", "success")) mXMCallback->onInit(XMConst::CODE_SUCCESS, msg);
}

void GameProxy::doInitFailure(const std::string& msg) {
    if (mFun_onInit) mFun_onInit(XMConst::CODE_FAILURE, msg);
    else if (hasCallback("onInit", "failure")) mXMCallback->onInit(XMConst::CODE_FAILURE, msg);
}

void GameProxy::doLoginSuccess(const std::string& msg, const std::shared_ptr<XMUser>& user) {
    if (mFun_onLogin) mFun_onLogin(XMConst::CODE_SUCCESS, msg, user);
    else if (hasCallback("onLogin", "success")) mXMCallback->onLogin(XMConst::CODE_SUCCESS, msg, user);
}

void GameProxy::doLoginFailure(const std::string& msg) {
    if (mFun_onLogin) mFun_onLogin(XMConst::CODE_FAILURE, msg, nullptr);
    else if (hasCallback("onLogin", "failure")) mXMCallback->onLogin(XMConst::CODE_FAILURE, msg, nullptr);
}

void GameProxy::doLogoutSuccess(const std::string& msg) {
    if (mFun_onLogout) mFun_onLogout(XMConst::CODE_SUCCESS, msg);
    else if (hasCallback("onLogout", "success")) mXMCallback->onLogout(XMConst::CODE_SUCCESS, msg);
}

void GameProxy::doLogoutFailure(const std::string& msg) {
    if (mFun_onLogout) mFun_onLogout(XMConst::CODE_FAILURE, msg);
    else if (hasCallback("onLogout", "failure")) mXMCallback->onLogout(XMConst::CODE_FAILURE, msg);
}

void GameProxy::doPaySuccess(const std::string& msg) {
    if (mFun_onPay) mFun_onPay(XMConst::CODE_SUCCESS, msg);
    else if (hasCallback("onPay", "success")) mXMCallback->onPay(XMConst::CODE_SUCCESS, msg);
}

void GameProxy::doPayFailure(const std::string& msg) {
    if (mFun_onPay) mFun_onPay(XMConst::CODE_FAILURE, msg);
    else if (hasCallback("onPay", "failure")) mXMCallback->onPay(XMConst::CODE_FAILURE, msg);
}

void GameProxy::doChannelExit(const std::string& msg) {
    if (mFun_onChannelExit) mFun_onChannelExit(msg);
    else if (hasCallback("onExit", "channel exit")) mXMCallback->onChannelExit(msg);
}

void GameProxy::doGameExit(const std::string& msg) {
    if (mFun_onGameExit) mFun_onGameExit(msg);
    else if (hasCallback("onExit", "game exit")) mXMCallback->onGameExit(msg);
}

}  // namespace anes::sdk
