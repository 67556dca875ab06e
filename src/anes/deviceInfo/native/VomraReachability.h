// The network reachability of the device-information extension: reachability flags turned into
// a three-valued status (0 not reachable, 1 through Wi-Fi, 2 through the cellular network).
// On this client the flags are the substitute's own: set at start from the settings and changed
// by tests, as a phone's network would change them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace anes::deviceInfo::native {

class VomraReachability {
public:
    enum NetworkStatus { NotReachable = 0, ReachableViaWiFi = 1, ReachableViaWWAN = 2 };

    // The flag bits.
    static constexpr uint32_t kTransientConnection = 0x1;
    static constexpr uint32_t kReachable = 0x2;
    static constexpr uint32_t kConnectionRequired = 0x4;
    static constexpr uint32_t kConnectionOnTraffic = 0x8;
    static constexpr uint32_t kInterventionRequired = 0x10;
    static constexpr uint32_t kConnectionOnDemand = 0x20;
    static constexpr uint32_t kIsLocalAddress = 0x10000;
    static constexpr uint32_t kIsDirect = 0x20000;
    static constexpr uint32_t kIsWWAN = 0x40000;

    // The status of the internet connection for the flags.
    static int networkStatusForFlags(uint32_t flags);
    // The status of the local Wi-Fi: 1 only when reachable and direct.
    static int localWiFiStatusForFlags(uint32_t flags);
    // "Reachability Flag Status: WR tcCiDld <comment>": one letter per set flag, "-" per clear
    // one, in the order cellular, reachable, transient, connection required, on traffic,
    // intervention, on demand, local address, direct.
    static std::string flagStatusText(uint32_t flags, std::string_view comment);

    // The word the extension reports for a status: "WWAN", "WIFI", "NO", or "" for another.
    static std::string statusWord(int status);
    // Flags that give the status a word names ("WIFI", "WWAN"; anything else: none reachable).
    static uint32_t flagsForWord(std::string_view word);

    static VomraReachability reachabilityForInternetConnection();
    static VomraReachability reachabilityForLocalWiFi();

    // The status for the current flags; the computation logs its flag line.
    int currentReachabilityStatus() const;
    bool connectionRequired() const { return (flags & kConnectionRequired) != 0; }

    uint32_t flags = 0;
    bool alwaysReturnLocalWiFiStatus = false;
};

}  // namespace anes::deviceInfo::native
