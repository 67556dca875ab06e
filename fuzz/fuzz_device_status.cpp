// Status events of the device-information extension come from its native side: random codes and
// levels fed to the device-information dispatcher must only ever trace, signal or dispatch,
// never break it. The first byte picks a known code (or, past the list, the code is the text up
// to the first line break); the rest is the level.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "anes/deviceInfo/DeviceEvent.h"
#include "anes/deviceInfo/deviceInfo.h"
#include "rt/Application.h"
#include "rt/Function.h"
#include "rt/Log.h"
#include "rt/PlatformProfile.h"
#include "rt/Settings.h"
#include "rt/StatusEvent.h"

namespace {

using anes::deviceInfo::DeviceEvent;
using anes::deviceInfo::deviceInfo;

constexpr std::string_view kCodes[] = {
    "networkstatus",        "NSLOG",          "mutechange",          "androidWindowFocusIn",
    "androidWindowFocusOut", "fetchProductsFailed", "fetchProductsSuccess", "restoreTransactionsComplete",
    "restoreTransactionsFailed", "transactionPurchased", "transactionFailed", "transactionRestored",
    "AudioRoute"};

bool setUp() {
    rt::setLogSink([](rt::LogLevel, const std::string&) {});
    rt::Settings::setCurrent(rt::Settings::loadFromText(
        R"({"profile":"ios","deviceInfo":{"store":{"products":[{"id":"p","price":6}]}}})"));
    rt::PlatformProfile::setCurrent(rt::PlatformProfile(rt::PlatformKind::IOS));
    // Whatever reaches the application is read as the game would.
    static const rt::Function reader = rt::fn([](DeviceEvent& e) {
        (void)e.text();
        (void)e.object.toString();
    });
    for (std::string_view type : kCodes) rt::Application::nativeApplication()->addEventListener(type, reader);
    deviceInfo::IAP_Init();
    deviceInfo::IAP_getProducts({});
    return deviceInfo::isSupported();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = setUp();
    if (!ready) std::abort();
    if (size == 0) return 0;
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string code;
    if (data[0] < std::size(kCodes)) {
        code = kCodes[data[0]];
    } else {
        const size_t cut = rest.find('\n');
        code = std::string(rest.substr(0, cut));
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    }
    rt::StatusEvent event(rt::StatusEvent::STATUS, false, false, code, std::string(rest));
    deviceInfo::onDeviceStatus(event);
    return 0;
}
