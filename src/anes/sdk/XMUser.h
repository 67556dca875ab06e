// The channel user of a successful login. Each field is null until set; the accessors only read
// and write it.
#pragma once

#include "rt/Object.h"
#include "rt/Value.h"

namespace anes::sdk {

class XMUser : public rt::Object {
public:
    std::string className() const override { return "com.ane.sdk::XMUser"; }

    const rt::Value& UserName() const { return userName; }
    void setUserName(rt::Value v) { userName = std::move(v); }
    const rt::Value& Token() const { return token; }
    void setToken(rt::Value v) { token = std::move(v); }
    const rt::Value& ProductCode() const { return productCode; }
    void setProductCode(rt::Value v) { productCode = std::move(v); }
    const rt::Value& ChannelUserId() const { return channelUserId; }
    void setChannelUserId(rt::Value v) { channelUserId = std::move(v); }
    const rt::Value& ChannelId() const { return channelId; }
    void setChannelId(rt::Value v) { channelId = std::move(v); }
    const rt::Value& UserId() const { return userId; }
    void setUserId(rt::Value v) { userId = std::move(v); }

private:
    rt::Value userId = rt::Value::null();
    rt::Value userName = rt::Value::null();
    rt::Value token = rt::Value::null();
    rt::Value channelId = rt::Value::null();
    rt::Value channelUserId = rt::Value::null();
    rt::Value productCode = rt::Value::null();
};

}  // namespace anes::sdk
