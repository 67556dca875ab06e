// Time texts: whole seconds from outside numbers, the clock forms and the unit forms.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "starling/utils/TimeText.h"

namespace {

using starling::utils::TimeText;

// NaN counts as 0 and a fraction is cut toward zero (59.9 to 59, -0.5 to 0). Beyond kMaxSeconds on
// either side, infinities included, the result stops at that bound with its sign.
TEST(TimeText, WholeSecondsOfAnyNumber) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    const struct {
        double in;
        int64_t want;
    } cases[] = {
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {inf, TimeText::kMaxSeconds},
        {-inf, -TimeText::kMaxSeconds},
        {1e20, TimeText::kMaxSeconds},
        {-1e20, -TimeText::kMaxSeconds},
        {59.9, 59},
        {-0.5, 0},
        {2147483648.0, 2147483648},
    };
    for (const auto& c : cases) EXPECT_EQ(c.want, TimeText::wholeSeconds(c.in)) << c.in;
    EXPECT_EQ(TimeText::kMaxSeconds, TimeText::wholeSeconds(INT64_MAX));
    EXPECT_EQ(-TimeText::kMaxSeconds, TimeText::wholeSeconds(INT64_MIN));
}

// Negative input shows as zero. The first part grows past two digits because hours do not roll
// into days, nor minutes into hours in the short form: 3661 is 01:01:01 or 61:01. INT64_MAX is
// held at 9007199254740992 (2^53) first; 2501999792983 hours leave 2192 seconds, hence 36:32.
TEST(TimeText, ClockForms) {
    const struct {
        int64_t in;
        const char* clock;
        const char* minutes;
    } cases[] = {
        {0, "00:00:00", "00:00"},
        {-5, "00:00:00", "00:00"},
        {INT64_MIN, "00:00:00", "00:00"},
        {59, "00:00:59", "00:59"},
        {600, "00:10:00", "10:00"},
        {3661, "01:01:01", "61:01"},
        {4294967, "1193:02:47", "71582:47"},
        {INT64_MAX, "2501999792983:36:32", "150119987579016:32"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.clock, TimeText::clock(c.in)) << c.in;
        EXPECT_EQ(c.minutes, TimeText::minutesClock(c.in)) << c.in;
    }
}

// Leading drops zero units only ahead of the first nonzero one, so 120 keeps its 0秒; Zeros drops
// them anywhere, so 3601 loses its 0分.
TEST(TimeText, UnitForms) {
    using D = TimeText::Drop;
    const TimeText::Units hms{"时", "分", "秒"};
    // With a day name 90061 splits into 86400 + 3661; under hms the same input runs on to 25
    // hours.
    const TimeText::Units dhm{"时", "分", "", "天"};
    const struct {
        int64_t in;
        TimeText::Units names;
        D drop;
        const char* want;
    } cases[] = {
        {0, hms, D::Leading, ""},
        {-3, hms, D::Zeros, ""},
        {59, hms, D::Leading, "59秒"},
        {120, hms, D::Leading, "2分0秒"},
        {120, hms, D::Zeros, "2分"},
        {3601, hms, D::Leading, "1时0分1秒"},
        {3601, hms, D::Zeros, "1时1秒"},
        {90061, hms, D::Leading, "25时1分1秒"},
        {90061, dhm, D::Leading, "1天1时1分"},
        {30, dhm, D::Leading, ""},
        {INT64_MAX, hms, D::Zeros, "2501999792983时36分32秒"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.want, TimeText::units(c.in, c.names, c.drop)) << c.in;
}

}  // namespace
