// The per-context part of the device-information substitute: the target of its status events,
// the network state it reports, the audio route and, when the property list asks for it
// ("openlog" "1"), the capture of the process's error output.
#pragma once

#include <memory>
#include <string>

#include "anes/deviceInfo/native/VomraReachability.h"

namespace rt {
class ErrorOutputCapture;
class Settings;
}  // namespace rt

namespace anes::deviceInfo::native {

class DeviceinfoAppDelegate {
public:
    explicit DeviceinfoAppDelegate(std::string extensionID);
    ~DeviceinfoAppDelegate();
    DeviceinfoAppDelegate(const DeviceinfoAppDelegate&) = delete;
    DeviceinfoAppDelegate& operator=(const DeviceinfoAppDelegate&) = delete;

    // Starts the error-output capture when asked, sets the network state from the settings'
    // "network" ("WIFI", "WWAN" or "NO"; default "WIFI") and reports it, from the background
    // thread.
    void Init(const rt::Settings& section);
    // Queues a status event for the extension's context. Any thread.
    void sendMessageToSWF(std::string code, std::string level) const;
    // Whether the device is muted: false when no audio route can be read (the settings'
    // "device.audioRoute" is absent); otherwise "AudioRoute" with the route's name is sent, and
    // the answer is whether the name is empty.
    bool isMute(const rt::Settings& section) const;
    // The network changed to these flags: the new status is reported, from the background
    // thread.
    void reachabilityChanged(uint32_t flags);

    const VomraReachability& internetReachability() const { return internetReachability_; }
    bool capturing() const;

private:
    void updateInterfaceWithReachability();

    std::string extensionID_;
    VomraReachability internetReachability_ = VomraReachability::reachabilityForInternetConnection();
    std::unique_ptr<rt::ErrorOutputCapture> m_source_t;
};

}  // namespace anes::deviceInfo::native
