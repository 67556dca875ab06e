// The script-side class of the device-information extension. On this client the extension is a
// substitute service: it answers from the settings what the phone's native side would report.
//
// Only the members the utilities need so far are here; the rest of the extension's interface
// joins this class with the native extension bridge.
#pragma once

#include <string>

#include "rt/Object.h"

namespace anes::deviceInfo {

class deviceInfo : public rt::Object {
public:
    // The class's members are static. An instance stands for the class where the game hands the
    // class around as a value (SystemUtil::deviceInfo).
    deviceInfo() = default;

    std::string className() const override { return "anes.deviceInfo::deviceInfo"; }

    // The installed application's bundle identifier: the settings' "deviceInfo.appID", else the
    // application id of the platform profile.
    static std::string getAppID();
};

}  // namespace anes::deviceInfo
