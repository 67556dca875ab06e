#include "launcher/Utils.h"

#include "starling/utils/SystemUtil.h"

namespace launcher {

using starling::utils::SystemUtil;

bool Utils::isIOS() { return SystemUtil::isIOS(); }
bool Utils::isAndroid() { return SystemUtil::isAndroid(); }
bool Utils::isWindows() { return SystemUtil::isWindows(); }
std::string Utils::IosVerison() { return isIOS() ? SystemUtil::SystemVersion() : std::string(); }
std::string Utils::platDir() { return SystemUtil::platDir(); }
std::string Utils::applicationVersion() { return SystemUtil::applicationVersion(); }
std::string Utils::userStoragePath() { return SystemUtil::userStoragePath(); }
rt::File Utils::documentsDirectory() { return SystemUtil::documentsDirectory(); }

rt::File Utils::storageFile(const std::string& name) {
    rt::File folder = documentsDirectory().resolvePath(userStoragePath());
    return name.empty() ? folder : folder.resolvePath(name);
}

}  // namespace launcher
