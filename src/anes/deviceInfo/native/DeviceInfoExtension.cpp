#include "anes/deviceInfo/native/DeviceInfoExtension.h"

#include <cmath>

#include "anes/deviceInfo/native/DeviceinfoAppDelegate.h"
#include "anes/deviceInfo/native/IAP_TypeConversion.h"
#include "anes/deviceInfo/native/InAppPurchaseHandler.h"
#include "anes/deviceInfo/native/VomraKeychainItemWrapper.h"
#include "rt/Convert.h"
#include "rt/Date.h"
#include "rt/ExtensionContext.h"
#include "rt/FileRoots.h"
#include "rt/Log.h"
#include "rt/PlatformProfile.h"
#include "rt/Random.h"
#include "rt/Settings.h"
#include "starling/utils/Base64.h"

namespace anes::deviceInfo::native {

namespace {

const char* const kZeroUUID = "00000000-0000-0000-0000-000000000000";

// A new UUID, upper-case, 8-4-4-4-12, version 4.
std::string newUUID() {
    static const char* kHex = "0123456789ABCDEF";
    uint8_t b[16];
    for (auto& x : b) x = static_cast<uint8_t>(std::floor(rt::Random::global().next() * 256.0));
    b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);
    std::string out;
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += kHex[b[i] >> 4];
        out += kHex[b[i] & 15];
    }
    return out;
}

// The last word of the profile's system text ("iPhone OS 14.0" -> "14.0").
std::string profileSystemVersion() {
    const std::string& os = rt::PlatformProfile::current().capabilities().os;
    const size_t space = os.rfind(' ');
    return space == std::string::npos ? os : os.substr(space + 1);
}

// A row whose scripted failure is a null answer.
rt::NamedFunction row(std::string name, std::function<rt::Value(rt::NativeCall&)> fn) {
    return {std::move(name), [fn = std::move(fn)](rt::NativeCall& call) -> rt::Value {
                if (call.failing()) return rt::Value::null();
                return fn(call);
            }};
}

// A string argument that cannot be read counts as the empty text.
std::string textArg(const rt::NativeCall& call, size_t i) { return call.stringArg(i).value_or(""); }

}  // namespace

std::shared_ptr<DeviceInfoExtension> DeviceInfoExtension::install() { return rt::ExtensionHost::instance().install<DeviceInfoExtension>(); }

DeviceInfoExtension::DeviceInfoExtension() = default;

DeviceInfoExtension::~DeviceInfoExtension() {
    rt::trace("Entering deviceInfoExtFinalizer()");
    delegate_.reset();
    rt::trace("Exiting deviceInfoExtFinalizer()");
}

bool DeviceInfoExtension::serves(rt::PlatformKind kind) const {
    return kind == rt::PlatformKind::IOS || kind == rt::PlatformKind::Android;
}

rt::Settings DeviceInfoExtension::section() const {
    return rt::ExtensionHost::instance().settingsOf(kExtensionID);
}

void DeviceInfoExtension::initialize() {
    rt::trace("Entering deviceInfoExtInitializer()");
    rt::trace("Exiting deviceInfoExtInitializer()");
}

std::vector<rt::NamedFunction> DeviceInfoExtension::contextInitialized(rt::ExtensionContext& context) {
    (void)context;
    rt::trace("Entering ContextInitializer()");
    // A second context gets a delegate of its own, which becomes the target of the log and the
    // purchase events; the one before is released.
    delegate_.reset();
    auto delegate = std::make_shared<DeviceinfoAppDelegate>(std::string(kExtensionID));
    delegate->Init(section());
    delegate_ = std::move(delegate);
    rt::trace("Exiting ContextInitializer()---");
    return table();
}

void DeviceInfoExtension::contextFinalized(rt::ExtensionContext& context) {
    (void)context;
    rt::trace("Entering ContextFinalizer()");
    rt::trace("Exiting ContextFinalizer()");
}

void DeviceInfoExtension::shutdown() { delegate_.reset(); }

void DeviceInfoExtension::MyLog(const std::string& text) const {
    if (delegate_) delegate_->sendMessageToSWF("NSLOG", starling::utils::Base64::encode(text));
    else rt::trace(text);
}

void DeviceInfoExtension::setNetworkStatus(std::string_view word) {
    setReachabilityFlags(VomraReachability::flagsForWord(word));
}

void DeviceInfoExtension::setReachabilityFlags(uint32_t flags) {
    if (delegate_) delegate_->reachabilityChanged(flags);
}

std::optional<std::string> DeviceInfoExtension::plist(std::string_view key) const {
    const rt::Settings s = section();
    if (s.has("plist." + std::string(key))) return s.text("plist." + std::string(key));
    const auto& profile = rt::PlatformProfile::current();
    if (key == "CFBundleIdentifier") return profile.applicationID();
    if (key == "CFBundleVersion") return profile.versionNumber();
    return std::nullopt;
}

std::string DeviceInfoExtension::identifierPath() {
    return rt::FileRoots::storage() + "/" + std::string(kIdentifierItem);
}

std::string DeviceInfoExtension::deviceIdentifier() const {
    VomraKeychainItemWrapper wrapper(std::string(kIdentifierItem), identifierPath());
    if (wrapper.objectForKey(VomraKeychainItemWrapper::kAccount).empty())
        wrapper.setObject(newUUID(), VomraKeychainItemWrapper::kAccount);
    return wrapper.objectForKey(VomraKeychainItemWrapper::kAccount);
}

std::vector<rt::NamedFunction> DeviceInfoExtension::table() {
    using rt::NativeCall;
    using rt::Value;
    const auto text = [](std::string s) { return Value(std::move(s)); };
    std::vector<rt::NamedFunction> t;
    t.push_back(row("isSupported", [](NativeCall&) {
        rt::trace("Entering IsSupported()");
        rt::trace("Result = 0");
        rt::trace("Exiting IsSupported()");
        return Value(true);
    }));
    t.push_back(row("getDeviceID", [this, text](NativeCall&) { return text(deviceIdentifier()); }));
    t.push_back(row("getDevicePower", [this, text](NativeCall&) {
        const rt::Settings settings = section();
        const auto* level = settings.find("device.batteryLevel");
        if (!level || !level->is_number()) return text("100");  // the state is unknown
        return text(rt::toFixed(level->get<double>() * 100.0, 6));
    }));
    t.push_back(row("getDeviceMute", [this](NativeCall&) {
        return Value(delegate_ && delegate_->isMute(section()));
    }));
    t.push_back(row("getSystemTime", [](NativeCall&) {
        return Value(Value(std::trunc(rt::Date::now() / 1000.0)).toUint());
    }));
    t.push_back(row("onResume", [](NativeCall&) { return Value::null(); }));
    t.push_back(row("getNetwork", [](NativeCall& c) {
        (void)textArg(c, 0);
        return Value::null();
    }));
    t.push_back(row("getADIdentifier", [text](NativeCall&) { return text(kZeroUUID); }));
    t.push_back(row("getAppID", [this, text](NativeCall&) {
        return text(plist("CFBundleIdentifier").value_or(""));
    }));
    t.push_back(row("getIDFV", [text](NativeCall&) { return text(kZeroUUID); }));
    t.push_back(row("getManifestMeta", [this, text](NativeCall& c) {
        const std::string key = textArg(c, 0);
        if (key.empty()) return text("");
        return text(plist(key).value_or(""));
    }));
    t.push_back(row("getDeviceModel", [this, text](NativeCall&) {
        const std::string model = rt::PlatformProfile::current().isAndroid() ? "Android" : "iPhone";
        MyLog("手机型号: " + model);
        return text(model);
    }));
    t.push_back(row("gps_init", [](NativeCall&) { return Value::null(); }));
    t.push_back(row("getMacAddress", [this, text](NativeCall&) {
        MyLog("macaddress");
        return text("");
    }));
    t.push_back(row("getLongitude", [text](NativeCall&) { return text("0|0"); }));
    t.push_back(row("getIMSI", [text](NativeCall&) { return text(""); }));
    t.push_back(row("getOSVersion", [this, text](NativeCall&) {
        const std::string version = profileSystemVersion();
        MyLog("当前系统名称-->" + std::string(rt::PlatformProfile::current().isAndroid() ? "Android" : "iOS"));
        MyLog("当前系统版本号-->" + version);
        return text(version);
    }));
    t.push_back(row("getHardware", [this, text](NativeCall&) {
        MyLog("getHardware");
        return text(deviceIdentifier());
    }));
    t.push_back(row("getBaseStation", [text](NativeCall&) { return text("0|0"); }));
    t.push_back(row("dataStatitics", [this](NativeCall& c) {
        const std::string kind = textArg(c, 0);
        MyLog("dataStatitics HAHAH" + kind);
        analytics_.dataStatitics(kind, c.arg(1), c.arg(2),
                                 [this](std::string_view key) { return plist(key); });
        return Value::null();
    }));

    // The purchase rows. Before "IAP_init" made the handler, those that need it answer null.
    t.push_back({"IAP_init", [this](NativeCall&) {
        if (!handler_) {
            // One handler, and one observer, per process: a second call keeps them.
            handler_ = std::make_shared<InAppPurchaseHandler>(
                [](std::string code, std::string level) {
                    rt::ExtensionHost::instance().dispatchStatusEventAsync(kExtensionID, std::move(code),
                                                                           std::move(level));
                },
                [this](std::string line) { MyLog(line); },
                StoreSetup::fromSettings(section().sub("store")));
        }
        return Value::null();
    }});
    t.push_back({"IAP_canMakePayments", [this](NativeCall& c) {
        return Value(!c.failing() && section().getBool("store.canMakePayments", true));
    }});
    t.push_back({"IAP_getProductInformation", [this](NativeCall& c) {
        if (!handler_) return Value::null();
        std::vector<std::string> ids;
        if (IAP_TypeConversion::FREGetObjectAsSetOfStrings(c.arg(0), ids) != IAP_TypeConversion::kOk)
            return Value::null();
        handler_->getProductInformationForIds(std::move(ids), c.failing());
        return Value::null();
    }});
    t.push_back(row("IAP_getStoredProductInformation", [this](NativeCall& c) {
        const auto key = c.stringArg(0);
        if (!handler_ || !key) return Value::null();
        return handler_->getStoredProductInformation(*key);
    }));
    t.push_back({"IAP_purchaseProduct", [this](NativeCall& c) {
        const auto id = c.stringArg(0);
        const auto quantity = c.intArg(1);
        if (!handler_ || !id || !quantity || *quantity < 1) return Value::null();
        MyLog(*id);
        handler_->purchaseProduct(*id, *quantity, c.failing(), rt::Date::now());
        return Value::null();
    }});
    t.push_back(row("IAP_finishTransaction", [this](NativeCall& c) {
        const auto id = c.stringArg(0);
        if (!handler_ || !id) return Value::null();
        return Value(handler_->finishTransaction(*id));
    }));
    t.push_back({"IAP_restoreTransactions", [this](NativeCall& c) {
        if (handler_) handler_->restoreTransactions(c.failing(), rt::Date::now());
        return Value::null();
    }});
    t.push_back(row("IAP_getCurrentTransactions", [this](NativeCall&) {
        if (!handler_) return Value::null();
        return handler_->getCurrentTransactions();
    }));
    t.push_back(row("IAP_getStoredTransaction", [this](NativeCall& c) {
        if (!handler_) return Value::null();
        const auto key = c.stringArg(0);
        if (!key) {
            MyLog("getStoredTransaction from key ");
            return Value::null();
        }
        return handler_->getStoredTransaction(*key);
    }));
    return t;
}

}  // namespace anes::deviceInfo::native
