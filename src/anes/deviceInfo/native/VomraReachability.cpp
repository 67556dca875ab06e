#include "anes/deviceInfo/native/VomraReachability.h"

#include "rt/Log.h"

namespace anes::deviceInfo::native {

int VomraReachability::networkStatusForFlags(uint32_t flags) {
    if (!(flags & kReachable)) return NotReachable;
    if (flags & kIsWWAN) return ReachableViaWWAN;
    if (!(flags & kConnectionRequired)) return ReachableViaWiFi;
    if ((flags & (kConnectionOnDemand | kConnectionOnTraffic)) && !(flags & kInterventionRequired))
        return ReachableViaWiFi;
    return NotReachable;
}

int VomraReachability::localWiFiStatusForFlags(uint32_t flags) {
    return (flags & kReachable) && (flags & kIsDirect) ? ReachableViaWiFi : NotReachable;
}

std::string VomraReachability::flagStatusText(uint32_t flags, std::string_view comment) {
    auto bit = [&](uint32_t f, char c) { return (flags & f) ? c : '-'; };
    std::string out = "Reachability Flag Status: ";
    out += bit(kIsWWAN, 'W');
    out += bit(kReachable, 'R');
    out += ' ';
    out += bit(kTransientConnection, 't');
    out += bit(kConnectionRequired, 'c');
    out += bit(kConnectionOnTraffic, 'C');
    out += bit(kInterventionRequired, 'i');
    out += bit(kConnectionOnDemand, 'D');
    out += bit(kIsLocalAddress, 'l');
    out += bit(kIsDirect, 'd');
    out += ' ';
    out += comment;
    return out;
}

std::string VomraReachability::statusWord(int status) {
    switch (status) {
    case ReachableViaWWAN: return "WWAN";
    case ReachableViaWiFi: return "WIFI";
    case NotReachable: return "NO";
    default: return "";
    }
}

uint32_t VomraReachability::flagsForWord(std::string_view word) {
    if (word == "WIFI") return kReachable;
    if (word == "WWAN") return kReachable | kIsWWAN;
    return 0;
}

VomraReachability VomraReachability::reachabilityForInternetConnection() { return {}; }

VomraReachability VomraReachability::reachabilityForLocalWiFi() {
    VomraReachability r;
    r.alwaysReturnLocalWiFiStatus = true;
    return r;
}

int VomraReachability::currentReachabilityStatus() const {
    if (alwaysReturnLocalWiFiStatus) {
        rt::trace(flagStatusText(flags, "localWiFiStatusForFlags"));
        return localWiFiStatusForFlags(flags);
    }
    rt::trace(flagStatusText(flags, "networkStatusForFlags"));
    return networkStatusForFlags(flags);
}

}  // namespace anes::deviceInfo::native
