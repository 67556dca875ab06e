/*
 * Splits whole seconds into units by division and remainder and joins them into label texts. The
 * text builders first pass their input through wholeSeconds(), which bounds the span, and treat
 * negative spans as zero.
 */
#include "starling/utils/TimeText.h"

namespace starling::utils {

namespace {

// Pads but never cuts: 7 gives "07", 125 stays "125".
std::string twoDigits(int64_t n) {
    std::string s = std::to_string(n);
    return s.size() < 2 ? "0" + s : s;
}

}  // namespace

int64_t TimeText::wholeSeconds(double seconds) {
    // Only NaN differs from itself. It and both bounds are handled before the cast, which is
    // undefined for a value int64_t cannot hold.
    if (seconds != seconds) return 0;
    if (seconds >= static_cast<double>(kMaxSeconds)) return kMaxSeconds;
    if (seconds <= -static_cast<double>(kMaxSeconds)) return -kMaxSeconds;
    return static_cast<int64_t>(seconds);
}

int64_t TimeText::wholeSeconds(int64_t seconds) {
    return seconds > kMaxSeconds ? kMaxSeconds : seconds < -kMaxSeconds ? -kMaxSeconds : seconds;
}

std::string TimeText::clock(int64_t seconds) {
    // For 3723 the parts are 1, 123 / 60 = 2 and 3, giving "01:02:03".
    const int64_t t = seconds > 0 ? wholeSeconds(seconds) : 0;
    return twoDigits(t / 3600) + ":" + twoDigits(t % 3600 / 60) + ":" + twoDigits(t % 60);
}

std::string TimeText::minutesClock(int64_t seconds) {
    const int64_t t = seconds > 0 ? wholeSeconds(seconds) : 0;
    return twoDigits(t / 60) + ":" + twoDigits(t % 60);
}

std::string TimeText::units(int64_t seconds, const Units& names, Drop drop) {
    if (seconds <= 0) return "";
    int64_t t = wholeSeconds(seconds);
    const int64_t days = names.day.empty() ? 0 : t / 86400;
    if (!names.day.empty()) t %= 86400;
    const struct {
        int64_t value;
        std::string_view name;
    } parts[] = {{days, names.day}, {t / 3600, names.hour}, {t % 3600 / 60, names.minute}, {t % 60, names.second}};
    std::string out;
    bool started = false;
    for (const auto& p : parts) {
        // Skipped before started can change, so an unnamed unit never makes later zeros appear.
        if (p.name.empty()) continue;
        started = started || p.value != 0;
        // 3605 seconds show hour 1, minute 0 and second 5 with Leading, but only 1 and 5 with
        // Zeros.
        const bool show = drop == Drop::Zeros ? p.value != 0 : started;
        if (show) out += std::to_string(p.value) + std::string(p.name);
    }
    return out;
}

}  // namespace starling::utils
