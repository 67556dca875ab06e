#include "anes/deviceInfo/native/DeviceinfoAppDelegate.h"

#include "rt/ErrorOutputCapture.h"
#include "rt/ExtensionHost.h"
#include "rt/Settings.h"
#include "starling/utils/Base64.h"

namespace anes::deviceInfo::native {

DeviceinfoAppDelegate::DeviceinfoAppDelegate(std::string extensionID)
    : extensionID_(std::move(extensionID)) {}

DeviceinfoAppDelegate::~DeviceinfoAppDelegate() = default;

bool DeviceinfoAppDelegate::capturing() const { return m_source_t && m_source_t->running(); }

void DeviceinfoAppDelegate::Init(const rt::Settings& section) {
    if (section.getString("plist.openlog") == "1") {
        // The reader thread sends each newly read chunk on its own; it needs nothing of this
        // object but the extension's id.
        m_source_t = std::make_unique<rt::ErrorOutputCapture>(2, [id = extensionID_](std::string text) {
            rt::ExtensionHost::instance().dispatchStatusEventAsync(
                id, "NSLOG", starling::utils::Base64::encode(text));
        });
    }
    internetReachability_.flags = VomraReachability::flagsForWord(section.getString("network", "WIFI"));
    updateInterfaceWithReachability();
}

void DeviceinfoAppDelegate::sendMessageToSWF(std::string code, std::string level) const {
    rt::ExtensionHost::instance().dispatchStatusEventAsync(extensionID_, std::move(code), std::move(level));
}

bool DeviceinfoAppDelegate::isMute(const rt::Settings& section) const {
    const auto* route = section.find("device.audioRoute");
    if (!route || !route->is_string()) return false;
    const std::string name = route->get<std::string>();
    sendMessageToSWF("AudioRoute", name);
    return name.empty();
}

void DeviceinfoAppDelegate::reachabilityChanged(uint32_t flags) {
    internetReachability_.flags = flags;
    updateInterfaceWithReachability();
}

void DeviceinfoAppDelegate::updateInterfaceWithReachability() {
    const std::string word = VomraReachability::statusWord(internetReachability_.currentReachabilityStatus());
    // The network reports from a thread of its own; so does the substitute, on purpose.
    rt::ExtensionHost::instance().runInBackground([id = extensionID_, word] {
        rt::ExtensionHost::instance().dispatchStatusEventAsync(id, "networkstatus", word);
    });
}

}  // namespace anes::deviceInfo::native
