// What the channel service reports back: the callback object given to GameProxy::init.
#pragma once

#include <memory>
#include <string>

namespace anes::sdk {

class XMUser;

class XMCallback {
public:
    virtual ~XMCallback() = default;
    virtual void onInit(int code, const std::string& msg) = 0;
    // user is null on failure.
    virtual void onLogin(int code, const std::string& msg, const std::shared_ptr<XMUser>& user) = 0;
    virtual void onLogout(int code, const std::string& msg) = 0;
    virtual void onPay(int code, const std::string& msg) = 0;
    virtual void onChannelExit(const std::string& msg) = 0;
    virtual void onGameExit(const std::string& msg) = 0;
};

}  // namespace anes::sdk
