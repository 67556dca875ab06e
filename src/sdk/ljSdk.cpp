/*
 * Carries login, payment, exit and role data between the game and GameProxy, the channel's
 * service. init hands the service the callbacks of one shared instance; a successful login there
 * keeps the user, starts the game's own login and opens the way for role reports. Role data
 * gathers in ljObj, roleReport turns it into a full report, and setExtRoleData checks and sends
 * it. On Windows init raises its ready event directly, while login, logout and payment do nothing.
 */
#include "sdk/ljSdk.h"

#include "Game.h"
#include "Kelb_Main.h"
#include "anes/deviceInfo/deviceInfo.h"
#include "anes/sdk/GameProxy.h"
#include "anes/sdk/XMUser.h"
#include "rt/Application.h"
#include "rt/Error.h"
#include "rt/ErrorEvent.h"
#include "rt/Event.h"
#include "rt/Function.h"
#include "rt/Json.h"
#include "rt/Log.h"
#include "rt/PlatformProfile.h"
#include "rt/Settings.h"
#include "rt/Text.h"
#include "rt/TimerQueue.h"
#include "sdk/PushNotifications.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/RequestController.h"
#include "starling/utils/SystemUtil.h"
#include "ui/alertdialogmanager.h"
#include "ui/login/NewselectserverDialog.h"
#include "ui/lua/LuaScript.h"
#include "ui/mall/ChongZhiDialog.h"

namespace sdk {

using anes::deviceInfo::deviceInfo;
using anes::sdk::GameProxy;
using starling::utils::SystemUtil;

namespace {

// The state shared by the static functions, kept in one struct so that reset can replace it whole.
struct Statics {
    bool boEnterServer = false;
    std::shared_ptr<rt::DynamicObject> obj;
    std::shared_ptr<ljSdk> instance;
};

// Built on the first call, so its use does not depend on the order in which other static objects
// are constructed.
Statics& statics() {
    static Statics s;
    return s;
}

// The report's keys in the channel's order, with the default of a key ljObj lacks; `_id` has
// none and is copied as it is, absent or not.
constexpr std::pair<const char*, const char*> kReportKeys[] = {
    {"roleId", "0"},        {"roleName", "noname"}, {"roleLevel", "1"},    {"zoneId", "1"},
    {"zoneName", "zonename"}, {"balance", "0"},     {"vip", "1"},          {"partyName", "无帮派"},
    {"_id", nullptr},       {"extra", "0"},         {"rolepos", "-1"},     {"serverId", "1"},
    {"gender", "无"},        {"power", "0"},         {"professionid", "0"}, {"profession", "无"},
    {"partyid", "0"},       {"partyroleid", "0"},   {"partyrolename", "0"}, {"friendlist", "无"},
    {"onLineDuration", "0"}, {"loginTimes", "0"}};

void alert(const std::string& title, const std::string& one, const rt::Function& oneFun,
           const std::string& two = "", const rt::Function& twoFun = {}) {
    ui::alertdialogmanager::setAlertDialog(nullptr, title, one, oneFun, two, twoFun, 1, 0, "", true);
}

}  // namespace

std::shared_ptr<ljSdk> ljSdk::getMe() {
    auto& s = statics();
    if (!s.instance) s.instance = std::make_shared<ljSdk>();
    return s.instance;
}

void ljSdk::reset() {
    auto& s = statics();
    s = Statics{};
    // These flags live outside Statics and are cleared one by one. With isInited left true, the
    // next init would return before reaching the service.
    isInited = false;
    isSDKLogined = false;
    setRoleDataSuc = false;
}

bool ljSdk::boEnterServer() { return statics().boEnterServer; }

void ljSdk::setBoEnterServer(bool b) {
    auto& s = statics();
    s.boEnterServer = b;
    // Leaving a server swaps in an empty object, so the next role does not inherit keys; until
    // they are set again, roleReport uses its defaults.
    if (!b) s.obj = rt::DynamicObject::make();
}

// Gives a reference to the shared slot, not a copy: a reference held across
// setBoEnterServer(false) sees the new, empty object.
const std::shared_ptr<rt::DynamicObject>& ljSdk::ljObj() {
    auto& s = statics();
    if (!s.obj) s.obj = rt::DynamicObject::make();
    return s.obj;
}

// ---- operations ----

void ljSdk::init() {
    try {
        // This early return raises no SDK_INITED.
        if (isInited) return;  // the launcher's bootstrap started the service already
        const auto me = getMe();
        if (SystemUtil::isWindows()) {
            // No service is started here and isInited is left as it is.
            me->dispatchEventWith(SDK_INITED);
            return;
        }
        GameProxy::getInstance()->init2(rt::fn(me.get(), &ljSdk::onInit), rt::fn(me.get(), &ljSdk::onLogin),
                                        rt::fn(me.get(), &ljSdk::onLogout), rt::fn(me.get(), &ljSdk::onPay),
                                        rt::fn(me.get(), &ljSdk::onChannelExit),
                                        rt::fn(me.get(), &ljSdk::onGameExit));
    } catch (const std::exception& e) {
        rt::trace("ljSdk init failed:", e.what());
    }
}

void ljSdk::login() {
    if (!SystemUtil::isWindows()) GameProxy::getInstance()->login();
}

void ljSdk::logout() {
    if (SystemUtil::isWindows()) return;
    GameProxy::getInstance()->logout();
    // From here setExtRoleData sends nothing until onLogin succeeds again. mUser stays set until
    // the onLogout callback clears it.
    isSDKLogined = false;
}

void ljSdk::pay(int total, int count, const std::string& callBackInfo, const std::string& callBackUrl) {
    if (SystemUtil::isWindows()) return;
    // Gathers and reports the role before paying, unless a report has already passed the checks in
    // setExtRoleData.
    checkRoleData();
    GameProxy::getInstance()->pay(total, "元宝", count, callBackInfo, callBackUrl);
}

void ljSdk::charge(int unitPrice, int defaultCount, const std::string& callBackInfo,
                   const std::string& callBackUrl) {
    if (SystemUtil::isWindows()) return;
    GameProxy::getInstance()->charge("元宝", unitPrice, defaultCount, callBackInfo, callBackUrl);
}

void ljSdk::quit() {
    // The service is released first, because the process may be gone once exit is called.
    GameProxy::getInstance()->release();
    rt::Application::nativeApplication()->exit(0);
}

void ljSdk::exit() {
    // Off Windows the service takes the request. Of the callbacks given to init2, onChannelExit
    // quits at once and onGameExit asks the player first.
    if (!SystemUtil::isWindows()) {
        GameProxy::getInstance()->exit();
        return;
    }
    using starling::utils::BdfManager;
    alert(BdfManager::globalText("system", 184), BdfManager::globalText("system", 8),
          rt::fn([] { rt::Application::nativeApplication()->exit(0); }),
          BdfManager::globalText("system", 9), rt::fn([] {}));
}

// ---- role data ----

void ljSdk::checkRoleData() {
    // Set only when a report passes the checks in setExtRoleData, so a refused one is gathered
    // afresh at the next payment.
    if (setRoleDataSuc) return;
    const auto& o = ljObj();
    o->set("roleId", std::to_string(Kelb_Main::IntUserOnlyid()));
    o->set("roleName", Game::mainPlayer()->m_szName());
    o->set("serverId", Kelb_Main::nSvrZoneid);
    o->set("zoneId", Kelb_Main::nTrueZoneid);
    const rt::Value& last = ui::login::NewselectserverDialog::lastServer;
    std::string zoneName;
    if (last.isObject()) {
        zoneName = last.get("server_name").toString();
        // server_name wins, and name stands in when it is null or empty: a null server_name with
        // name "S7" gives "S7". Null is tested separately because the text of a null value need
        // not be empty.
        if (last.get("server_name").isNullish() || zoneName.empty()) zoneName = last.get("name").toString();
    } else {
        // With no last server chosen, the application name and zone id are joined: "App" and "12"
        // give "App12".
        zoneName = SystemUtil::applicationName() + Kelb_Main::nTrueZoneid;
    }
    o->set("zoneName", zoneName);
    o->set("_id", "payCheckRole");
    setExtRoleData();
    const auto& d = deviceInfo::roleData();
    // deviceInfo keeps its own copy of these five keys and reports it separately. The copy is
    // taken from ljObj, so the role name keeps a server tag that setExtRoleData may cut from its
    // own report.
    for (const char* key : {"zoneId", "roleId", "roleName", "zoneName", "_id"}) d->set(key, o->get(key));
    deviceInfo::setExtRoleData();
}

void ljSdk::checkExtendData() {
    auto& s = statics();
    const auto& o = ljObj();
    // The first call that finds all four keys starts the delayed enterServer report; until then
    // calls do nothing. Once the flag is set, each call goes to the branch below and reports at
    // once with an empty _id.
    if (!s.boEnterServer && o->hasOwnProperty("roleId") && o->hasOwnProperty("roleName") &&
        o->hasOwnProperty("roleLevel") && o->hasOwnProperty("zoneId")) {
        o->set("_id", "enterServer");
        // Set before the delay, so a second call within the 1500 ms takes the other branch instead
        // of starting a second timer.
        s.boEnterServer = true;
        ui::lua::LuaScript::sendLuaPack("getonlineinfo", "enterServer", 1, false, false);
        // The server's answer fills the online time and the logins meanwhile. Leaving the
        // server during the delay does not cancel the report.
        rt::setTimeout(
            [] {
                // Asked for again rather than captured, since the object may have been replaced
                // during the wait.
                const auto& later = ljObj();
                // Written a second time because a call to checkExtendData during the wait empties
                // _id.
                later->set("_id", "enterServer");
                rt::trace("enterServer", later->get("onLineDuration"), later->get("loginTimes"));
                setExtRoleData();
            },
            1500);
    } else if (s.boEnterServer) {
        o->set("_id", "");
        setExtRoleData();
    }
}

std::shared_ptr<rt::DynamicObject> ljSdk::roleReport() {
    const auto& o = ljObj();
    auto report = rt::DynamicObject::make();
    for (const auto& [key, def] : kReportKeys) {
        // Presence decides, not content: a key set to "" is copied as "". If ljObj holds only
        // roleId "42", the report has roleId "42", roleName "noname", roleLevel "1" and so on.
        // Keys outside the table are left out.
        if (o->hasOwnProperty(key)) report->set(key, o->get(key));
        else if (def) report->set(key, def);
        else report->set(key, rt::Value());
    }
    return report;
}

void ljSdk::setExtRoleData() {
    try {
        if (!isSDKLogined || SystemUtil::isWindows()) return;
        auto report = roleReport();
        const bool test = getMe()->getChannelLabel() == "test";
        // An "active" report skips the checks and the name trimming, and leaves setRoleDataSuc
        // unchanged.
        if (report->get("_id").toString() != "active") {
            const rt::Value zero("0");
            // The loose comparison catches the number 0 as well as the text "0". A missing roleId
            // defaults to "0" and is refused, while a missing zoneId defaults to "1" and passes.
            if (report->get("roleName").toString() == "noname" || looseEquals(report->get("roleId"), zero) ||
                looseEquals(report->get("zoneId"), zero)) {
                setRoleDataSuc = false;
                return;
            }
            setRoleDataSuc = true;
            const std::string name = report->get("roleName").toString();
            // Only a name holding "]" is trimmed. The change is made in the report, a fresh
            // object, so ljObj keeps the full name.
            if (name.find(']') != std::string::npos)
                report->set("roleName", deviceInfo::withoutServerTag(name));
        }
        // On the "test" channel the checks still run and setRoleDataSuc is still set, but the
        // service gets nothing.
        if (!test) GameProxy::getInstance()->setExtRoleData(rt::Value(report));
    } catch (const std::exception& e) {
        rt::trace("setExtRoleData failed:", e.what());
    }
}

// ---- the channel user ----

std::string ljSdk::getChannelLabel() {
    // A service without a label gives "", while an exception gives "pc". The renames below matter
    // beyond display: getAccountId puts the label in front of the user's id, so changing one
    // changes the account of every user of that channel.
    try {
        std::string label = GameProxy::getInstance()->getChannelLabel().value_or("");
        if (rt::PlatformProfile::current().isAndroid() && label == "android_spelvor9665")
            label = "android_spelvor";
        if (label == "dizivary") label = "qqy";
        return label;
    } catch (const std::exception&) {
        return "pc";
    }
}

std::string ljSdk::getAccountId() {
    // Without a user there is no account (asking the user's id would fail).
    if (!mUser) return "";
    // Label "pc" and channel user id 42 give "pc_42".
    return getChannelLabel() + "_" + mUser->ChannelUserId().toString();
}

void ljSdk::getLoginhttp() {
    const std::string host = rt::Settings::current().getString("sdk.loginHost");
    if (host.empty()) {
        rt::trace("getLoginhttp: the login host has no address");
        return;
    }
    // The values are encoded so that none of them can add a parameter of its own.
    const std::string params = "&idfa=" + rt::encodeURIComponent(deviceInfo::getADIdentifier()) + "&mac=" +
                               "&deviceid=" + rt::encodeURIComponent(deviceInfo::getDeviceid()) +
                               "&account=" + rt::encodeURIComponent(Kelb_Main::szAccount);
    // The handlers read loginRequest_, not the event's sender, so the old request is disposed of
    // before a new one takes its place.
    if (loginRequest_) loginRequest_->dispose();
    loginRequest_ = std::make_shared<starling::utils::RequestController>("application/json:charset=utf-8");
    loginRequest_->addEventListener(rt::Event::COMPLETE, rt::fn(this, &ljSdk::onServerPatch));
    loginRequest_->addEventListener(rt::Event::IO_ERROR, rt::fn(this, &ljSdk::onServerError));
    loginRequest_->requestdata("GET", host + "/idfa.php", rt::Value(params));
}

// The answer is only traced and does not affect the login. The request is disposed of after its
// data is read, and also when reading throws, because the catch comes first.
void ljSdk::onServerPatch(rt::Event&) {
    try {
        // The answer's bytes, read as UTF-8.
        const rt::Value data = loginRequest_ ? loginRequest_->data() : rt::Value::null();
        rt::trace("getLoginhttp:" + data.toString());
    } catch (const std::exception& e) {
        rt::trace("flash.events.Event.COMPLETE:", e.what());
    }
    if (loginRequest_) loginRequest_->dispose();
}

void ljSdk::onServerError(rt::Event& e) {
    try {
        // The cast gives null for an event that carries no error text; its general description is
        // traced instead.
        const auto* error = dynamic_cast<rt::ErrorEvent*>(&e);
        rt::trace("getLoginhttp:" + (error ? error->text : e.toString()));
    } catch (const std::exception& ex) {
        rt::trace("IOErrorEvent.IO_ERROR:", ex.what());
    }
    if (loginRequest_) loginRequest_->dispose();
}

// ---- the service's callbacks ----

void ljSdk::onInit(int code, const std::string& msg) {
    if (code == 1) {
        rt::trace("初始化成功:" + msg);
        // Set before the event goes out, so listeners already see the service as started.
        isInited = true;
        getMe()->dispatchEventWith(SDK_INITED);
    } else {
        isInited = false;
        rt::trace("初始化失败:" + msg);
    }
}

void ljSdk::onLogin(int code, const std::string& msg, const std::shared_ptr<anes::sdk::XMUser>& user) {
    // Success needs both code 1 and a user. A failure returns before mUser is touched, so an
    // earlier user stays.
    if (code != 1 || !user) {
        rt::trace("登录失败:" + msg);
        ui::login::NewselectserverDialog::getme()->loginFailed();
        isSDKLogined = false;
        return;
    }
    isSDKLogined = true;
    rt::trace("登录成功");
    // Must precede getAccountId below, which returns "" without a user.
    mUser = user;
    // The flag keeps a repeated login from starting the location service again.
    if (deviceInfo::isIOS() && !gps) {
        deviceInfo::GPS_Init();
        gps = true;
    }
    // The login parameters, each value written and escaped by the JSON writer.
    auto params = rt::DynamicObject::make();
    params->set("pf", getChannelLabel());
    params->set("productCode", user->ProductCode());
    params->set("channel", user->ChannelId());
    params->set("userId", user->UserId());
    params->set("token", user->Token());
    // Stored before loginISP starts the game's login, so the parameters of this user are in place
    // by then.
    Kelb_Main::szISPCheckParams = rt::JSON::stringify(rt::Value(params));
    const std::string account = getAccountId();
    deviceInfo::roleData()->set("userId", account);
    ui::login::NewselectserverDialog::getme()->loginISP(account);
    getLoginhttp();
    // Creating it subscribes the device at once. Later logins keep the same object, and with it
    // any token it already holds.
    if (!Kelb_Main::m_pushNotifi) Kelb_Main::m_pushNotifi = std::make_shared<PushNotifications>();
}

void ljSdk::onLogout(int code, const std::string& msg) {
    (void)code;
    // Without the user getAccountId gives "" until the next successful login.
    mUser = nullptr;
    Kelb_Main::getme()->toLogin(msg == "noLogin");
}

void ljSdk::onPay(int code, const std::string& msg) {
    // A closed window has no lock left to end.
    if (const auto d = ui::mall::ChongZhiDialog::instance()) d->lockCell(false);
    // A payment is finished only when the game server credits it (the recharge window matches
    // the balance rise to its order); the channel's word on its own credits nothing.
    if (code != 1 && msg != "pay failure by cancel") {
        alert("支付失败:" + msg, "确定", {});
    }
}

void ljSdk::onChannelExit(const std::string& msg) {
    (void)msg;
    quit();
}

void ljSdk::onChannelExitConfirmed() { quit(); }

void ljSdk::onGameExit(const std::string& msg) {
    // msg is captured by value because the button runs after this function has returned, when a
    // reference would dangle.
    alert("是否退出游戏?", "确定", rt::fn([msg] {
              rt::trace("显示游戏登录:" + msg);
              quit();
          }),
          "取消", rt::fn([] {}));
}

}  // namespace sdk
