// Texts of spans of time in whole seconds, and the one way a number of seconds from outside
// becomes whole seconds. Every count-down and time label of the game builds its text here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace starling::utils {

class TimeText {
public:
    TimeText() = delete;

    // The largest span any text is built for: 2^53 s, where doubles stop being whole seconds.
    static constexpr int64_t kMaxSeconds = int64_t(1) << 53;

    // A number of seconds as whole seconds: truncated toward zero, NaN giving 0, held to
    // ±kMaxSeconds (so 1e20 and the infinities give the bound).
    static int64_t wholeSeconds(double seconds);
    static int64_t wholeSeconds(int64_t seconds);

    // "hh:mm:ss", hours of two digits or more ("1193:02:47"); a span below 0 shows as 0.
    static std::string clock(int64_t seconds);
    // "mm:ss", minutes of two digits or more ("125:07"); a span below 0 shows as 0.
    static std::string minutesClock(int64_t seconds);

    // Which units of 0 a text of units leaves out: those before the first unit that is not 0
    // ("2分0秒"), or every one ("2分").
    enum class Drop { Leading, Zeros };
    // The names of the units; an empty day name counts the days as hours, an empty second name
    // shows no seconds.
    struct Units {
        std::string_view hour, minute, second, day = {};
    };
    // "1时2分3秒" from the units' names; "" for 0 (or below), and for a span whose shown units
    // are all 0.
    static std::string units(int64_t seconds, const Units& names, Drop drop = Drop::Leading);
};

}  // namespace starling::utils
