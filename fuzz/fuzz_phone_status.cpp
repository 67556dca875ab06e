// Status events of the channel and voice extensions come from their native sides: random and
// mutated codes and levels fed to GameProxy (and through it the channel wrapper) and to
// YaYaVoiceSDK (and through it the voice facade) must only ever trace, call back or raise the
// runtime's errors, which the event guard reports. The first byte picks the target: even bytes
// GameProxy, with the code from the list (past its end, the text up to the first line break)
// and the rest as the level; odd bytes YaYaVoiceSDK, with the rest as the callback message.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "anes/sdk/GameProxy.h"
#include "anes/yaya/YaYaVoiceSDK.h"
#include "rt/Error.h"
#include "rt/Log.h"
#include "rt/PlatformProfile.h"
#include "rt/Settings.h"
#include "rt/StatusEvent.h"
#include "sdk/ljSdk.h"
#include "sdk/yaya/yayasdk.h"

namespace {

constexpr std::string_view kCodes[] = {"init_success", "init_failure", "login_success", "login_failure",
                                       "logout",       "pay_success",  "pay_failure",   "exit_by_channel",
                                       "exit_by_game", "ASLOG"};

bool setUp() {
    rt::setLogSink([](rt::LogLevel, const std::string&) {});
    rt::Settings::setCurrent(rt::Settings::loadFromText(R"({"profile":"ios"})"));
    rt::PlatformProfile::setCurrent(rt::PlatformProfile(rt::PlatformKind::IOS));
    // The game's own handlers take what the proxies report.
    sdk::ljSdk::init();
    sdk::yaya::yayasdk::init("1a_2", "Knight", "10.0.0.5");
    return anes::sdk::GameProxy::extContext() && anes::yaya::YaYaVoiceSDK::getInstance()->hasContext();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = setUp();
    if (!ready) std::abort();
    if (size < 2) return 0;
    std::string_view rest(reinterpret_cast<const char*>(data) + 2, size - 2);
    try {
        if (data[0] % 2 == 0) {
            std::string code;
            if (data[1] < std::size(kCodes)) {
                code = kCodes[data[1]];
            } else {
                const size_t cut = rest.find('\n');
                code = std::string(rest.substr(0, cut));
                rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
            }
            rt::StatusEvent event(rt::StatusEvent::STATUS, false, false, code, std::string(rest));
            anes::sdk::GameProxy::getInstance()->onStatus(event);
        } else {
            rt::StatusEvent event(rt::StatusEvent::STATUS, false, false,
                                  std::string(reinterpret_cast<const char*>(data) + 1, size - 1), "");
            anes::yaya::YaYaVoiceSDK::getInstance()->onStatus(event);
        }
    } catch (const rt::Error&) {
        // A bad message: the runtime's guard reports it and the loop goes on.
    }
    return 0;
}
