#include "anes/deviceInfo/deviceInfo.h"

#include "rt/PlatformProfile.h"
#include "rt/Settings.h"

namespace anes::deviceInfo {

std::string deviceInfo::getAppID() {
    return rt::Settings::current().getString("deviceInfo.appID",
                                             rt::PlatformProfile::current().applicationID());
}

}  // namespace anes::deviceInfo
