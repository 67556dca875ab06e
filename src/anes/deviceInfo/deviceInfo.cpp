#include "anes/deviceInfo/deviceInfo.h"

#include "rt/Error.h"
#include "rt/Log.h"
#include "rt/PlatformProfile.h"
#include "rt/Settings.h"
#include "rt/Text.h"

namespace anes::deviceInfo {

namespace {

const std::string kNoContext = "context is null";

std::vector<deviceInfo::Report>& reportList() {
    static std::vector<deviceInfo::Report> list;
    return list;
}

// The fake keeps this many reports; older ones are dropped.
constexpr size_t kMaxReports = 1000;

}  // namespace

std::string deviceInfo::getAppID() {
    return rt::Settings::current().getString("deviceInfo.appID",
                                             rt::PlatformProfile::current().applicationID());
}

std::optional<std::string> deviceInfo::callNative(const std::string& function) {
    if (rt::PlatformProfile::current().isWindows()) return std::nullopt;
    const rt::Settings& settings = rt::Settings::current();
    if (const auto* raise = settings.find("deviceInfo.native.raise"); raise && raise->is_array()) {
        for (const auto& name : *raise) {
            if (name.is_string() && name.get<std::string>() == function) {
                throw rt::Error("Error #3500: The extension context does not have a method with "
                                "the name " + function + ".", 3500);
            }
        }
    }
    const auto* answer = settings.find("deviceInfo.native." + function);
    if (!answer || !answer->is_string()) return std::nullopt;
    return answer->get<std::string>();
}

std::string deviceInfo::textOrFallback(const std::string& function, const std::string& fallback) {
    std::optional<std::string> v = callNative(function);
    return v ? *v : fallback;
}

std::string deviceInfo::getDeviceid() { return textOrFallback("getDeviceID", kNoContext); }
std::string deviceInfo::getHardware() { return textOrFallback("getHardware", kNoContext); }
std::string deviceInfo::getMacAddress() { return textOrFallback("getMacAddress", kNoContext); }
std::string deviceInfo::getIMSI() { return textOrFallback("getIMSI", kNoContext); }
std::string deviceInfo::getOSVersion() { return textOrFallback("getOSVersion", kNoContext); }
std::string deviceInfo::getDeviceModel() { return textOrFallback("getDeviceModel", ""); }

std::string deviceInfo::getOS() { return rt::PlatformProfile::current().capabilities().os; }

std::optional<std::vector<std::string>> deviceInfo::getLongitude() {
    std::optional<std::string> v = callNative("getLongitude");
    if (!v) return std::nullopt;
    return rt::split(*v, "|");
}

std::optional<std::vector<std::string>> deviceInfo::getBaseStation() {
    std::optional<std::string> v = callNative("getBaseStation");
    if (!v) return std::nullopt;
    return rt::split(*v, "|");
}

const std::shared_ptr<rt::DynamicObject>& deviceInfo::roleData() {
    static const auto obj = std::make_shared<rt::DynamicObject>();
    return obj;
}

void deviceInfo::data_register(const std::string& account) {
    dataStatitics("register", {account});
}

void deviceInfo::dataStatitics(const std::string& kind, std::vector<std::string> texts) {
    rt::trace("dataStatitics", kind);
    auto& list = reportList();
    if (list.size() >= kMaxReports) list.erase(list.begin());
    list.push_back({kind, std::move(texts)});
}

const std::vector<deviceInfo::Report>& deviceInfo::reports() { return reportList(); }

}  // namespace anes::deviceInfo
