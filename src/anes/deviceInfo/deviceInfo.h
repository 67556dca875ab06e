// The script-side class of the device-information extension. On this client the extension is a
// substitute service: on a desktop system every device value answers the extension's fallback,
// as the phone build does without a native context; on the phone profiles the native side is a
// fake that answers from the settings:
//
//   "deviceInfo.native.<function>"   the answer of native function <function> ("getDeviceID",
//                                    "getHardware", "getMacAddress", "getLongitude", ...)
//   "deviceInfo.native.raise"        a list of native function names whose calls raise an error
//
// Statistics reports (data_register, roleData reports) are kept in a list the fake's owner can
// read (reports()) and are traced as the native side logs them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rt/DynamicObject.h"
#include "rt/Object.h"
#include "rt/Value.h"

namespace anes::deviceInfo {

class deviceInfo : public rt::Object {
public:
    // The class's members are static. An instance stands for the class where the game hands the
    // class around as a value (SystemUtil::deviceInfo).
    deviceInfo() = default;

    // The installed application's bundle identifier: the settings' "deviceInfo.appID", else the
    // application id of the platform profile.
    static std::string getAppID();

    // Device values; "context is null" (the extension's fallback) on a desktop system or when
    // the native side gives nothing. A native function listed in "deviceInfo.native.raise"
    // throws rt::Error to the caller.
    static std::string getDeviceid();
    static std::string getHardware();
    static std::string getMacAddress();
    static std::string getIMSI();
    static std::string getOSVersion();
    // The empty text as fallback.
    static std::string getDeviceModel();
    // The runtime's operating-system text.
    static std::string getOS();
    // The native text split at each "|"; none on a desktop system or without an answer.
    static std::optional<std::vector<std::string>> getLongitude();
    static std::optional<std::vector<std::string>> getBaseStation();

    // The role data that the analytics reports carry: members _id, zoneId, zoneName, roleName,
    // roleId, filled by the caller. Made on first use.
    static const std::shared_ptr<rt::DynamicObject>& roleData();
    // Reports the analytics registration event ("register") for the account.
    static void data_register(const std::string& account);

    // What the statistics call received, oldest first: the kind and its texts.
    struct Report {
        std::string kind;
        std::vector<std::string> texts;
    };
    static const std::vector<Report>& reports();

private:
    static std::optional<std::string> callNative(const std::string& function);
    static std::string textOrFallback(const std::string& function, const std::string& fallback);
    static void dataStatitics(const std::string& kind, std::vector<std::string> texts);
};

}  // namespace anes::deviceInfo
