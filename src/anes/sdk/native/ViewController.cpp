#include "anes/sdk/native/ViewController.h"

#include "rt/DynamicObject.h"
#include "rt/Error.h"
#include "rt/Json.h"
#include "rt/Settings.h"

namespace anes::sdk::native {

namespace {

// The text a role-data value is kept as; none for an absent or null value.
std::optional<std::string> roleText(const rt::Value* v) {
    if (!v || v->isNullish()) return std::nullopt;
    if (v->isString()) return v->asString();
    if (v->isObject() || v->isArray()) return rt::JSON::stringify(*v);
    return v->toString();
}

}  // namespace

ViewController::ViewController(Dispatch dispatch, Log log)
    : dispatch_(std::move(dispatch)), log_(std::move(log)) {}

void ViewController::send(std::string code, std::string level) const {
    if (code.empty()) return;
    dispatch_(std::move(code), std::move(level));
}

void ViewController::login(const rt::Settings& section, bool failing) {
    if (!section.getBool("login.rootViewController", true)) {
        log_("控制器为空");
        send("login_failure", "控制器为空");
        return;
    }
    const std::string result = failing ? "0" : section.text("login.result", "1");
    loginCompleted(result, section.text("login.userId", "10001"),
                   section.text("login.token", "channel-token"),
                   section.text("plist.CHANNEL_LABEL", ""));
}

void ViewController::loginCompleted(const std::string& result, const std::string& uid,
                                    const std::string& token, const std::string& channelLabel) {
    log_("登录成功,userId=" + uid);
    // The key names only: the token never reaches a log line.
    for (const char* key : {"loginresult", "userId", "token"}) log_(std::string("login resobj key:") + key);
    if (result == "1") {
        userId = uid;
        userName = uid;
        accessToken = token;
        send("login_success", loginJSON(channelLabel));
        floatingButton = true;
    } else if (result == "0") {
        log_("登录失败");
        send("login_failure", "登录失败");
    } else {
        log_("返回主页");
        send("login_failure", "返回主页");
    }
}

std::string ViewController::loginJSON(const std::string& channelLabel) const {
    // The members in the channel's order, each value written and escaped by the JSON writer.
    auto o = rt::DynamicObject::make();
    o->set("userID", userId);
    o->set("username", userName);
    o->set("channelUserID", userId);
    o->set("token", accessToken);
    o->set("channelID", channelLabel);
    o->set("productCode", "ios_MCH");
    return rt::JSON::stringify(rt::Value(o));
}

bool ViewController::pay(const std::string& productId, int total, const std::string& order,
                         const rt::Settings& section, bool failing) {
    log_("pay start");
    log_("pay params : gn:元宝   gprice:" + std::to_string(total) + "   gdes:元宝  gorder:" + order +
         "   gpid:" + productId);
    const std::string result = failing ? "0" : section.text("pay.result", "1");
    log_("[pay] resultDic = {payresult = " + result + "}");
    if (result == "1") send("pay_success", "");
    else if (result == "0") send("pay_failure", section.text("pay.message", ""));
    else send("pay_failure", "unknown pay result " + result);  // still one end for the payment
    return result == "1";
}

void ViewController::logout() {
    userId.clear();
    userName.clear();
    accessToken.clear();
    floatingButton = false;
    send("logout", "");
}

void ViewController::setRoleData(std::string_view json) {
    rt::Value parsed;
    try {
        parsed = rt::JSON::parse(json);
    } catch (const rt::Error&) {
        return;
    }
    if (!parsed.isObject()) return;
    const rt::DynamicObject& o = *parsed.asObject();
    zoneid = roleText(o.find("zoneId"));
    roleid = roleText(o.find("roleId"));
    roleName = roleText(o.find("roleName"));
    balance = roleText(o.find("balance"));
    vip = roleText(o.find("vip"));
    partyName = roleText(o.find("partyName"));
    _id = roleText(o.find("_id"));
    roleLevel = roleText(o.find("roleLevel"));
    // A value left without one gets its default; an empty text is a value.
    if (!zoneid) zoneid = "";
    if (!roleid) roleid = "1";
    if (!roleName) roleName = "noname";
    if (!_id) _id = "no";
    if (!roleLevel) roleLevel = "1";
    // "levelUp" would pass the level to the channel's level hook, which does nothing.
}

void ViewController::playTime(const std::string& currentGameType) {
    log_("=======" + currentGameType);
    if (currentGameType == "OnlineFirstTime") log_("继续玩游戏就是疲劳游戏，经验减半");
    else if (currentGameType == "OnlineSecondTime") log_("继续玩游戏就是处于休息中，没有经验");
    else if (currentGameType == "HoursContentOff") log_("未实名认证循环提示开启了");
    else log_("状态恢复");
}

}  // namespace anes::sdk::native
