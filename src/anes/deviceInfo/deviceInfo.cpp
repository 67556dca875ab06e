#include "anes/deviceInfo/deviceInfo.h"

#include "anes/deviceInfo/DeviceEvent.h"
#include "anes/deviceInfo/inAppPurchase/IAPProduct.h"
#include "anes/deviceInfo/inAppPurchase/InternalMessages.h"
#include "anes/deviceInfo/inAppPurchase/NativeMethods.h"
#include "anes/deviceInfo/native/DeviceInfoExtension.h"
#include "rt/Application.h"
#include "rt/Array.h"
#include "rt/Error.h"
#include "rt/ExtensionContext.h"
#include "rt/Function.h"
#include "rt/Json.h"
#include "rt/Log.h"
#include "rt/PlatformProfile.h"
#include "rt/StatusEvent.h"
#include "rt/Text.h"
#include "starling/utils/Base64.h"

namespace anes::deviceInfo {

using inAppPurchase::IAPProduct;
using inAppPurchase::IAPTransaction;
using inAppPurchase::InternalMessages;
using inAppPurchase::NativeMethods;
using inAppPurchase::signals::IAPSignal0;
using inAppPurchase::signals::IAPSignal1;

namespace {

const std::string kNoContext = "context is null";

}  // namespace

struct deviceInfo::State {
    bool classInitialised = false;
    std::shared_ptr<rt::ExtensionContext> context;
    bool initialised = false;
    bool disposed = false;  // dispose() closes the context for good

    bool iosInitialized = false;
    std::string sPlatform;
    std::optional<bool> isIOS;
    std::optional<bool> isAndroid;
    std::optional<bool> iswindows;
    std::optional<std::string> appId;

    std::shared_ptr<IAPSignal1> productInformationReceived = std::make_shared<IAPSignal1>("Array");
    std::shared_ptr<IAPSignal0> productInformationFailed = std::make_shared<IAPSignal0>();
    std::shared_ptr<IAPSignal0> restoreTransactionsComplete = std::make_shared<IAPSignal0>();
    std::shared_ptr<IAPSignal1> restoreTransactionsFailed = std::make_shared<IAPSignal1>("String");
    std::shared_ptr<rt::Dictionary> completePurchases = rt::Dictionary::make();
    std::shared_ptr<rt::Dictionary> failedPurchases = rt::Dictionary::make();
    std::shared_ptr<rt::Dictionary> restoredPurchases = rt::Dictionary::make();

    std::shared_ptr<rt::DynamicObject> obj = std::make_shared<rt::DynamicObject>();
    bool boEnterServer = false;
    std::shared_ptr<rt::Dictionary> map = rt::Dictionary::make();
    std::string lastOrderID;

    // Kept, so that each is one registration.
    rt::Function statusListener;
    rt::Function fproductInformationReceived;
    rt::Function fproductInformationFailed;
};

// Never destroyed: the context it holds may outlive the other statics at exit.
deviceInfo::State*& deviceInfo::statePtr() {
    static auto* s = new State;
    return s;
}

namespace {

rt::Value idKey(const IAPTransaction& t) { return t.id ? rt::Value(*t.id) : rt::Value::null(); }

// A text answer, or nothing for an answer of another type.
std::optional<std::string> textOf(const rt::Value& v) {
    if (v.isString()) return v.asString();
    return std::nullopt;
}

}  // namespace

// ---- context and life cycle ----

void deviceInfo::init() {
    State& s = raw();
    rt::trace("deviceInfo init");
    if (s.context || s.disposed) return;
    try {
        native::DeviceInfoExtension::install();
        auto context = rt::ExtensionContext::createExtensionContext(kExtensionID, rt::Value(""));
        if (!context) return;
        if (!s.statusListener)
            s.statusListener = rt::fn([](rt::StatusEvent& e) { deviceInfo::onDeviceStatus(e); });
        context->addEventListener(rt::StatusEvent::STATUS, s.statusListener);
        s.context = std::move(context);
        s.initialised = true;
    } catch (const std::exception& e) {
        rt::trace("deviceInfo init failed:", e.what());
    }
}

deviceInfo::State& deviceInfo::raw() { return *statePtr(); }

deviceInfo::State& deviceInfo::st() {
    State& s = raw();
    if (!s.classInitialised) {
        s.classInitialised = true;
        init();
    }
    return s;
}

void deviceInfo::reset() {
    State*& s = statePtr();
    delete s;
    s = new State;
}

std::shared_ptr<rt::ExtensionContext> deviceInfo::context() {
    State& s = st();
    if (!s.context && !s.disposed) {
        rt::trace("init deviceInfo when get context");
        init();
    }
    return s.context;
}

void deviceInfo::setContext(std::shared_ptr<rt::ExtensionContext> context) { st().context = std::move(context); }

bool deviceInfo::isSupported() { return context() != nullptr; }

bool deviceInfo::initialised() { return st().initialised; }

void deviceInfo::dispose() {
    State& s = st();
    if (auto c = context()) c->dispose();
    s.productInformationReceived->removeAll();
    s.productInformationFailed->removeAll();
    s.restoreTransactionsComplete->removeAll();
    s.restoreTransactionsFailed->removeAll();
    s.initialised = false;
    s.context = nullptr;
    s.disposed = true;
}

void deviceInfo::onResume() {
    try {
        if (auto c = context()) c->call("onResume");
    } catch (const std::exception&) {
        // The resume notice is best effort.
    }
}

void deviceInfo::GPS_Init() {
    auto c = context();
    if (!c) {
        rt::trace("gps_init deviceinfo context is null");
    } else if (!isIOS()) {
        rt::trace("gps_init can not use without IOS");
    } else {
        rt::trace("gps_init");
        c->call("gps_init");
    }
}

// ---- platform tests ----

std::string deviceInfo::sPlatform() {
    State& s = st();
    if (!s.iosInitialized) {
        s.iosInitialized = true;
        s.sPlatform = rt::PlatformProfile::current().capabilities().version.substr(0, 3);
    }
    return s.sPlatform;
}

bool deviceInfo::isIOS() {
    State& s = st();
    if (!s.isIOS) {
        (void)sPlatform();
        s.isIOS = rt::PlatformProfile::current().isIOS();
    }
    return *s.isIOS;
}

bool deviceInfo::isAndroid() {
    State& s = st();
    if (!s.isAndroid) s.isAndroid = rt::PlatformProfile::current().isAndroid();
    return *s.isAndroid;
}

bool deviceInfo::isWindows() {
    State& s = st();
    if (!s.iswindows) s.iswindows = rt::PlatformProfile::current().isWindows();
    return *s.iswindows;
}

// ---- device values ----

namespace {

// The native answer, or nothing on the desktop or without a context.
template <class... A>
std::optional<rt::Value> ask(std::string_view function, const A&... args) {
    if (deviceInfo::isWindows()) return std::nullopt;
    auto c = deviceInfo::context();
    if (!c) return std::nullopt;
    return c->call(function, args...);
}

// A text operation: the fallback without an answer, "" for an answer that is no text.
std::string askText(std::string_view function, const std::string& fallback) {
    const auto v = ask(function);
    if (!v) return fallback;
    return textOf(*v).value_or("");
}

std::optional<std::vector<std::string>> askPair(std::string_view function) {
    const auto v = ask(function);
    if (!v || !v->isString()) return std::nullopt;
    return rt::split(v->asString(), "|");
}

}  // namespace

std::string deviceInfo::getBundleInfo(const std::string& key) {
    const auto v = ask("getManifestMeta", key);
    return v ? textOf(*v).value_or("") : "";
}

std::string deviceInfo::getAppID() {
    State& s = st();
    if (s.appId) return *s.appId;
    rt::Value answer;
    if (auto v = ask("getAppID")) answer = *v;
    else answer = rt::Value(rt::PlatformProfile::current().applicationID());
    if (answer.isNullish()) return "";
    s.appId = answer.toString();
    return *s.appId;
}

std::string deviceInfo::getIDFV() { return askText("getIDFV", ""); }
std::string deviceInfo::getADIdentifier() { return askText("getADIdentifier", ""); }
std::string deviceInfo::getDeviceBuildVersion() { return ""; }
std::string deviceInfo::getDeviceModel() { return askText("getDeviceModel", ""); }

bool deviceInfo::getDeviceMute() {
    const auto v = ask("getDeviceMute");
    return v && v->isBoolean() && v->asBool();
}

uint32_t deviceInfo::getSystemTime() {
    const auto v = ask("getSystemTime");
    return v && v->isNumeric() ? v->toUint() : 0;
}

std::string deviceInfo::getDevicePower() { return askText("getDevicePower", kNoContext); }
std::string deviceInfo::getHardware() { return askText("getHardware", kNoContext); }
std::string deviceInfo::getOSVersion() { return askText("getOSVersion", kNoContext); }
std::string deviceInfo::getDeviceid() { return askText("getDeviceID", kNoContext); }
std::string deviceInfo::getIMSI() { return askText("getIMSI", kNoContext); }
std::string deviceInfo::getMacAddress() { return askText("getMacAddress", kNoContext); }

std::optional<std::vector<std::string>> deviceInfo::getLongitude() { return askPair("getLongitude"); }
std::optional<std::vector<std::string>> deviceInfo::getBaseStation() { return askPair("getBaseStation"); }

void deviceInfo::getNetworkStatus(const std::string& value) { (void)ask("getNetwork", value); }

std::string deviceInfo::getOS() { return rt::PlatformProfile::current().capabilities().os; }

// ---- Android-only ----

namespace {

// The answer of an Android-only function; nothing off Android, without a context, or when the
// context's table lacks the function (this platform's table has none of them).
template <class... A>
std::optional<rt::Value> askAndroid(std::string_view function, const A&... args) {
    if (!deviceInfo::isAndroid()) return std::nullopt;
    auto c = deviceInfo::context();
    if (!c || !c->hasFunction(function)) return std::nullopt;
    return c->call(function, args...);
}

bool androidBool(const std::optional<rt::Value>& v) { return v && v->isBoolean() && v->asBool(); }
int androidInt(const std::optional<rt::Value>& v) { return v && v->isNumeric() ? v->toInt() : 0; }

}  // namespace

bool deviceInfo::leanMode() { return androidBool(askAndroid("leanMode")); }
bool deviceInfo::immersiveMode(int value) { return androidBool(askAndroid("immersiveMode", value)); }
bool deviceInfo::showSystemUI() { return androidBool(askAndroid("showSystemUI")); }
bool deviceInfo::showUnderSystemUI() { return androidBool(askAndroid("showUnderSystemUI")); }
bool deviceInfo::isImmersiveModeSupported() { return androidBool(askAndroid("isImmersiveModeSupported")); }
int deviceInfo::immersiveWidth() { return androidInt(askAndroid("immersiveWidth")); }
int deviceInfo::immersiveHeight() { return androidInt(askAndroid("immersiveHeight")); }
int deviceInfo::Width() { return androidInt(askAndroid("Width")); }
int deviceInfo::Height() { return androidInt(askAndroid("Height")); }

// ---- status events ----

void deviceInfo::onDeviceStatus(rt::StatusEvent& event) {
    const std::string& code = event.code;
    try {
        if (code == InternalMessages::fetchProductsFailed || code == InternalMessages::fetchProductsSuccess ||
            code == InternalMessages::restoreTransactionsComplete ||
            code == InternalMessages::restoreTransactionsFailed ||
            code == InternalMessages::transactionPurchased || code == InternalMessages::transactionFailed ||
            code == InternalMessages::transactionRestored) {
            purchaseStatus(event);
        } else if (code == DeviceEvent::MUTE_CHANGE || code == DeviceEvent::ANDROID_WINDOW_FOCUS_IN ||
                   code == DeviceEvent::ANDROID_WINDOW_FOCUS_OUT || code == DeviceEvent::NEWWORK_STATUS) {
            rt::Application::nativeApplication()->dispatchEvent(
                std::make_shared<DeviceEvent>(code, event.level));
        } else if (code == DeviceEvent::NSLOG) {
            rt::trace("NSLOG", starling::utils::Base64::decode(event.level));
        } else {
            rt::trace("code:", code, "level:", event.level);
        }
    } catch (const rt::Error& e) {
        rt::trace(event.toString(), e.getStackTrace(), e.message());
    } catch (const std::exception& e) {
        rt::trace(event.toString(), e.what());
    }
}

// ---- purchases ----

const std::shared_ptr<IAPSignal1>& deviceInfo::productInformationReceived() { return st().productInformationReceived; }
const std::shared_ptr<IAPSignal0>& deviceInfo::productInformationFailed() { return st().productInformationFailed; }
const std::shared_ptr<IAPSignal0>& deviceInfo::restoreTransactionsComplete() { return st().restoreTransactionsComplete; }
const std::shared_ptr<IAPSignal1>& deviceInfo::restoreTransactionsFailed() { return st().restoreTransactionsFailed; }
const std::shared_ptr<rt::Dictionary>& deviceInfo::completePurchases() { return st().completePurchases; }
const std::shared_ptr<rt::Dictionary>& deviceInfo::failedPurchases() { return st().failedPurchases; }
const std::shared_ptr<rt::Dictionary>& deviceInfo::restoredPurchases() { return st().restoredPurchases; }

namespace {

// The context when purchases can run: on iOS with a context.
std::shared_ptr<rt::ExtensionContext> ready() {
    if (!deviceInfo::isIOS()) return nullptr;
    return deviceInfo::context();
}

}  // namespace

void deviceInfo::IAP_Init() {
    auto c = context();
    if (!c) {
        rt::trace("IAP_Init deviceinfo context is null");
    } else if (!isIOS()) {
        rt::trace("IAP_Init can not use IAP without IOS");
    } else {
        rt::trace("IAP_init");
        c->call(NativeMethods::init);
    }
}

bool deviceInfo::IAP_canMakePayments() {
    auto c = ready();
    if (!c) return false;
    const rt::Value v = c->call(NativeMethods::canMakePayments);
    return v.isBoolean() && v.asBool();
}

void deviceInfo::IAP_getProducts(const std::vector<rt::Value>& ids) {
    State& s = st();
    rt::trace("InAppPurchase.fetchProductInformation():");
    if (!s.fproductInformationReceived) {
        s.fproductInformationReceived = rt::fn([](const rt::Value& products) {
            State& s = st();
            s.productInformationReceived->remove(s.fproductInformationReceived);
            s.productInformationFailed->remove(s.fproductInformationFailed);
            rt::trace("\n  productInformationReceived");
            const auto list = products.isArray() ? products.asArray() : nullptr;
            if (!list) return;
            list->forEach([](uint32_t, const rt::Value& v) {
                const auto p = v.instanceAs<IAPProduct>();
                if (!p) return;
                auto t = [](const std::optional<std::string>& x) { return x ? *x : std::string("null"); };
                rt::trace("\n  id: " + t(p->id) + "\n    title: " + t(p->title) + "\n    description: " +
                          t(p->desc) + "\n    price: " + rt::Value(p->price).toString() +
                          "\n    formattedPrice: " + t(p->formattedPrice) + "\n    locale: " +
                          t(p->priceLocale));
            });
        });
        s.fproductInformationFailed = rt::fn([] {
            State& s = st();
            s.productInformationReceived->remove(s.fproductInformationReceived);
            s.productInformationFailed->remove(s.fproductInformationFailed);
            rt::trace("\n  productInformationFailed");
        });
    }
    s.productInformationReceived->add(s.fproductInformationReceived);
    s.productInformationFailed->add(s.fproductInformationFailed);
    fetchProductInformation(ids);
}

void deviceInfo::fetchProductInformation(const std::vector<rt::Value>& ids) {
    std::shared_ptr<rt::Array> list;
    if (ids.size() == 1 && ids[0].isArray()) list = ids[0].asArray();
    else list = rt::Array::make(std::vector<rt::Value>(ids.begin(), ids.end()));
    auto c = context();
    if (!c) {
        rt::trace("IAP_fetchProductInformation deviceinfo context is null");
    } else if (!isIOS()) {
        rt::trace("IAP_fetchProductInformation can not use IAP without IOS");
    } else if (list->length() == 0) {
        st().productInformationReceived->dispatch(rt::Value(rt::Array::make()));
    } else {
        c->call(NativeMethods::getProductInformation, rt::Value(list));
    }
}

void deviceInfo::IAP_purchaseProduct(const std::string& productId, int quantity) {
    auto c = ready();
    if (!c || productId.empty() || quantity <= 0) return;
    c->call(NativeMethods::purchaseProduct, productId, quantity);
}

bool deviceInfo::IAP_finishTransaction(const std::string& transactionId) {
    auto c = ready();
    if (!c || transactionId.empty()) return false;
    const rt::Value answer = c->call(NativeMethods::finishTransaction, transactionId);
    st().completePurchases->remove(rt::Value(transactionId));
    return answer.toBoolean();
}

void deviceInfo::IAP_restorePurchases() {
    if (auto c = ready()) c->call(NativeMethods::restoreTransactions);
}

rt::Value deviceInfo::IAP_getCurrentTransactions() {
    if (auto c = ready()) {
        const rt::Value v = c->call(NativeMethods::getCurrentTransactions);
        if (v.isArray()) return v;
    }
    return rt::Value(rt::Array::make());
}

rt::Value deviceInfo::IAP_getReturnedProducts(const std::string& key) {
    auto c = ready();
    if (!c || key.empty()) return rt::Value::null();
    const rt::Value v = c->call(NativeMethods::getStoredProductInformation, key);
    return v.isArray() ? v : rt::Value::null();
}

std::shared_ptr<IAPTransaction> deviceInfo::IAP_getReturnedTransaction(const std::string& key) {
    auto c = ready();
    if (!c || key.empty()) return nullptr;
    return c->call(NativeMethods::getStoredTransaction, key).instanceAs<IAPTransaction>();
}

void deviceInfo::finishPurchases(const std::shared_ptr<rt::Dictionary>& purchases, const char* what) {
    std::vector<std::shared_ptr<IAPTransaction>> list;
    purchases->forEach([&](const rt::Value&, const rt::Value& v) {
        if (auto t = v.instanceAs<IAPTransaction>()) list.push_back(std::move(t));
    });
    if (list.empty()) {
        rt::trace(std::string("No ") + what + " transactions to process.");
        return;
    }
    rt::trace("InAppPurchase.finishTransaction( id ):");
    for (const auto& t : list) {
        const bool done = IAP_finishTransaction(t->id.value_or(""));
        rt::trace("\n  " + t->id.value_or("null") + ":" + t->productId.value_or("null") + " - " +
                  (done ? "true" : "false"));
        if (done) purchases->remove(idKey(*t));
    }
}

void deviceInfo::finishCompletePurchases() { finishPurchases(st().completePurchases, "complete"); }
void deviceInfo::finishFailedPurchases() { finishPurchases(st().failedPurchases, "failed"); }
void deviceInfo::finishRestoredPurchases() { finishPurchases(st().restoredPurchases, "restored"); }

void deviceInfo::purchaseStatus(const rt::StatusEvent& event) {
    State& s = st();
    const std::string& code = event.code;
    const std::string& level = event.level;
    auto app = rt::Application::nativeApplication();
    if (code == InternalMessages::fetchProductsFailed) {
        s.productInformationFailed->dispatch();
    } else if (code == InternalMessages::fetchProductsSuccess) {
        rt::trace("fetchProductsSuccess", level);
        const rt::Value products = IAP_getReturnedProducts(level);
        if (!products.isArray() || products.asArray()->length() == 0) {
            s.productInformationFailed->dispatch();
        } else {
            rt::trace("fetchProductsSuccess", "products:" + std::to_string(products.asArray()->length()));
            s.productInformationReceived->dispatch(products);
        }
    } else if (code == InternalMessages::restoreTransactionsComplete) {
        s.restoreTransactionsComplete->dispatch();
    } else if (code == InternalMessages::restoreTransactionsFailed) {
        s.restoreTransactionsFailed->dispatch(rt::Value(level));
    } else if (code == InternalMessages::transactionPurchased) {
        const auto t = IAP_getReturnedTransaction(level);
        if (!t) {
            rt::trace("IAP_getReturnedTransaction", level, "return null");
            return;
        }
        rt::trace("\n> transactionComplete");
        t->output();
        s.completePurchases->set(idKey(*t), rt::Value(t));
        const std::string receipt = t->receipt ? t->receipt->toString() : "";
        app->dispatchEvent(std::make_shared<DeviceEvent>(code, receipt, rt::Value(t)));
    } else if (code == InternalMessages::transactionFailed) {
        const auto t = IAP_getReturnedTransaction(level);
        if (t) {
            s.failedPurchases->set(idKey(*t), rt::Value(t));
            rt::trace("\n> transactionFailed");
            t->output();
        } else {
            rt::trace("\n> transactionFailed. No transaction object returned.");
        }
        app->dispatchEvent(std::make_shared<DeviceEvent>(code, level, t ? rt::Value(t) : rt::Value::null()));
        finishFailedPurchases();
    } else if (code == InternalMessages::transactionRestored) {
        const auto t = IAP_getReturnedTransaction(level);
        if (!t) return;
        s.restoredPurchases->set(idKey(*t), rt::Value(t));
        rt::trace("\n> transactionRestored");
        t->output();
        app->dispatchEvent(std::make_shared<DeviceEvent>(code, level, rt::Value(t)));
    }
}

// ---- analytics ----

namespace {

// The context when reports go out: not on the desktop, and with a context.
std::shared_ptr<rt::ExtensionContext> reporting() {
    if (deviceInfo::isWindows()) return nullptr;
    return deviceInfo::context();
}

}  // namespace

void deviceInfo::data_init() {
    if (auto c = reporting()) c->call("dataStatitics", "init");
}

void deviceInfo::data_register(const std::string& account) {
    if (auto c = reporting()) c->call("dataStatitics", "register", account);
}

void deviceInfo::data_roleData(const rt::Value& data) {
    if (auto c = reporting()) c->call("dataStatitics", "roleData", rt::JSON::stringify(data));
}

void deviceInfo::data_paystart(const std::shared_ptr<rt::DynamicObject>& order) {
    auto c = reporting();
    if (!c) return;
    rt::DynamicObject& o = rt::deref(order);
    State& s = st();
    const rt::Value id = o.get("orderId");
    s.map->set(id, rt::Value(order));
    s.lastOrderID = id.toString();
    c->call("dataStatitics", "paystart", rt::JSON::stringify(rt::Value(order)));
}

void deviceInfo::data_payfinish() {
    const std::string id = st().lastOrderID;
    if (!id.empty()) data_payfinish(id);
}

void deviceInfo::data_payfinish(const std::string& orderId) {
    if (orderId.empty()) return;
    auto c = reporting();
    if (!c) return;
    State& s = st();
    const rt::Value key(orderId);
    const rt::Value* order = s.map->find(key);
    if (!order) return;
    const rt::Value o = *order;
    s.map->remove(key);
    if (isIOS()) c->call("dataStatitics", "payfinish", rt::JSON::stringify(o));
    else c->call("dataStatitics", "payfinish", orderId);
    if (s.lastOrderID == orderId) s.lastOrderID.clear();
}

void deviceInfo::data_quest(const rt::Value& data) {
    if (auto c = reporting()) c->call("dataStatitics", "quest", rt::JSON::stringify(data));
}

void deviceInfo::data_event(const std::string& name, const rt::Value& data) {
    if (auto c = reporting())
        c->call("dataStatitics", "event", name, data.isNullish() ? std::string() : rt::JSON::stringify(data));
}

const std::shared_ptr<rt::DynamicObject>& deviceInfo::roleData() { return st().obj; }

bool deviceInfo::boEnterServer() { return st().boEnterServer; }

const std::string& deviceInfo::lastOrderID() { return st().lastOrderID; }

void deviceInfo::checkExtendData() {
    State& s = st();
    rt::DynamicObject& o = *s.obj;
    if (!s.boEnterServer && o.hasOwnProperty("roleId") && o.hasOwnProperty("roleName") &&
        o.hasOwnProperty("roleLevel") && o.hasOwnProperty("zoneId")) {
        o.set("_id", "enterServer");
        s.boEnterServer = true;
        setExtRoleData();
    } else if (s.boEnterServer) {
        o.set("_id", "");
        setExtRoleData();
    }
}

void deviceInfo::setExtRoleData() {
    if (isWindows()) return;
    State& s = st();
    const rt::DynamicObject& o = *s.obj;
    if (o.get("_id").toString() == "leaveServer") s.boEnterServer = false;
    auto report = std::make_shared<rt::DynamicObject>();
    static const std::pair<const char*, const char*> kDefaults[] = {
        {"userId", ""},       {"roleId", "0"},  {"roleName", "noname"}, {"roleLevel", "1"},
        {"zoneId", "1"},      {"zoneName", "zonename"}, {"balance", "0"}, {"vip", "1"},
        {"partyName", "无帮派"}};
    for (const auto& [k, def] : kDefaults) report->set(k, o.hasOwnProperty(k) ? o.get(k) : rt::Value(def));
    report->set("_id", o.get("_id"));
    report->set("extra", o.hasOwnProperty("extra") ? o.get("extra") : rt::Value("0"));
    report->set("rolepos", o.hasOwnProperty("rolepos") ? o.get("rolepos") : rt::Value("-1"));
    const std::string name = report->get("roleName").toString();
    if (name.find(']') != std::string::npos) report->set("roleName", withoutServerTag(name));
    data_roleData(rt::Value(report));
}

std::string deviceInfo::withoutServerTag(const std::string& name) {
    const size_t open = name.find(']');
    if (open == std::string::npos) return name;
    const size_t close = name.find(']', open + 1);
    std::string inner = name.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
    return inner.empty() ? name : inner;
}

}  // namespace anes::deviceInfo
