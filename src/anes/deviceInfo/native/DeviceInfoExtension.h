// The native side of the extension "com.vomira.deviceInfo" on this client: a substitute of the
// extension host, serving the ios and android profiles. It keeps the extension's function
// table of 29 rows, its status events and texts, and answers from the settings section
// "deviceInfo" instead of a phone:
//
//   "plist"               the property list: "CFBundleIdentifier" (default: the application
//                         id), "CFBundleVersion" (default: the version), the analytics ids and
//                         channels, "openlog" ("1" captures the error output)
//   "network"             the network at start: "WIFI" (default), "WWAN" or "NO"
//   "device.batteryLevel" the battery level from 0 to 1 (absent: unknown, "100")
//   "device.audioRoute"   the audio route's name (absent: unreadable, not muted)
//   "store"               the fake store (InAppPurchaseHandler.h)
// plus the host's "enabled" and "native" keys. Neutral values otherwise: no MAC address or
// IMSI (""), location and base station "0|0", advertising and vendor ids of zeros, the model
// "iPhone", the system version of the profile.
//
// The device identifier is a UUID made once and kept in the item file "vomiradeviceIdentifier"
// of the application storage folder (VomraKeychainItemWrapper).
//
// The extension registers itself with the host on first use (install()); main thread only,
// except where a member says otherwise.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "anes/deviceInfo/native/AnalyticsClients.h"
#include "rt/ExtensionHost.h"

namespace rt {
class Settings;
}

namespace anes::deviceInfo::native {

class DeviceinfoAppDelegate;
class InAppPurchaseHandler;

class DeviceInfoExtension : public rt::ExtensionSubstitute {
public:
    static constexpr std::string_view kExtensionID = "com.vomira.deviceInfo";
    // The item that holds the device identifier.
    static constexpr std::string_view kIdentifierItem = "vomiradeviceIdentifier";

    // Registers the extension with the host unless it is registered; answers it.
    static std::shared_ptr<DeviceInfoExtension> install();

    DeviceInfoExtension();
    ~DeviceInfoExtension() override;

    std::string extensionID() const override { return std::string(kExtensionID); }
    std::string settingsSection() const override { return "deviceInfo"; }
    bool serves(rt::PlatformKind kind) const override;
    void initialize() override;
    std::vector<rt::NamedFunction> contextInitialized(rt::ExtensionContext& context) override;
    void contextFinalized(rt::ExtensionContext& context) override;
    void shutdown() override;

    // The extension's log: once a context exists, an "NSLOG" event with the Base64 of the text;
    // before, a line of the system log.
    void MyLog(const std::string& text) const;

    // A scripted change of the network ("WIFI", "WWAN", "NO"), or of its flags; the new state
    // is reported from the background thread.
    void setNetworkStatus(std::string_view word);
    void setReachabilityFlags(uint32_t flags);

    // The device identifier, made and stored on first request.
    std::string deviceIdentifier() const;
    // Where the identifier is kept.
    static std::string identifierPath();

    // The property-list value, or nothing.
    std::optional<std::string> plist(std::string_view key) const;

    // The purchase handler once "IAP_init" has made it, else null.
    const std::shared_ptr<InAppPurchaseHandler>& purchaseHandler() const { return handler_; }
    const AnalyticsClients& analytics() const { return analytics_; }

private:
    rt::Settings section() const;
    std::vector<rt::NamedFunction> table();

    std::shared_ptr<DeviceinfoAppDelegate> delegate_;
    std::shared_ptr<InAppPurchaseHandler> handler_;
    AnalyticsClients analytics_;
};

}  // namespace anes::deviceInfo::native
