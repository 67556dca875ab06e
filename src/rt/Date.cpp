/*
 * Turns instants into calendar fields and back by plain arithmetic, asking the installed clock
 * only for the current time and the local offset. Reading adds the offset to t_ and lets split
 * break the result into a day number and a time of day. Writing runs the other way: makeDay and
 * makeTime give the parts, makeDate joins them, utcFromLocal takes the offset off and timeClip
 * checks the range. NaN passes through all the writing steps, so one bad field makes the whole
 * date invalid.
 */
#include "rt/Date.h"

#include <cmath>
#include <cstdint>

#include "rt/Clock.h"

namespace rt {

namespace {

constexpr double kMsPerDay = 86400000.0;
constexpr double kMaxTime = 8.64e15;
const double kNaN = std::nan("");

// Days from 1970-01-01 to the given proleptic Gregorian date (month 1–12).
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
    // January and February count as the end of the previous year, which puts the leap day last and
    // keeps the month formula free of leap cases.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to round down: year -1
    // belongs to era -1, not 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and 719468 moves day 0 from 0000-03-01 to 1970-01-01.
    // For 1970-01-01 itself: era 4, yoe 369, doy 306, doe 135080, and 584388 + 135080 - 719468 =
    // 0.
    return era * 146097 + doe - 719468;
}

struct Civil {
    int64_t y;
    int m;  // 1–12
    int d;  // 1–31
};

Civil civilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365. The last day of an era, doe 146096, gives
    // 145999 / 365 = 399 and so stays inside the era.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = yoe + era * 400;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // Here mp counts months from March, so 10 and 11 are January and February and belong to the
    // next calendar year.
    return {y + (m <= 2), m, d};
}

double timeClip(double t) {
    if (!std::isfinite(t) || std::fabs(t) > kMaxTime) return kNaN;
    // Adding 0.0 turns a negative zero into plain zero, as when -0.5 is truncated.
    return std::trunc(t) + 0.0;
}

// The day number of the given year, month (any integer) and date, or NaN.
double makeDay(double year, double month, double date) {
    if (!std::isfinite(year) || !std::isfinite(month) || !std::isfinite(date)) return kNaN;
    double y = std::trunc(year), m = std::trunc(month), d = std::trunc(date);
    // floor, not truncation, carries negative months backward: month -1 gives year - 1 and mn 11,
    // December.
    double ym = y + std::floor(m / 12.0);
    double mn = m - std::floor(m / 12.0) * 12.0;
    // Beyond these the instant is out of range anyway; keep the integer maths in bounds.
    if (std::fabs(ym) > 400000.0 || std::fabs(d) > 1e9) return kNaN;
    auto days = daysFromCivil(static_cast<int64_t>(ym), static_cast<int64_t>(mn) + 1, 1);
    // The date is added as a plain day count from the first of the month, so 0 or 32 runs into the
    // neighbouring month without a special case.
    return static_cast<double>(days) + d - 1.0;
}

double makeTime(double h, double mi, double s, double ms) {
    if (!std::isfinite(h) || !std::isfinite(mi) || !std::isfinite(s) || !std::isfinite(ms))
        return kNaN;
    // Fields are not wrapped to their units: 25 hours gives 90000000 ms, and makeDate carries the
    // excess into the next day.
    return std::trunc(h) * 3600000.0 + std::trunc(mi) * 60000.0 + std::trunc(s) * 1000.0 +
           std::trunc(ms);
}

double makeDate(double day, double time) {
    if (!std::isfinite(day) || !std::isfinite(time)) return kNaN;
    return day * kMsPerDay + time;
}

double offsetMs(double utc) {
    return Clock::current().localOffsetMinutes(utc) * 60000.0;
}

double localTime(double utc) { return utc + offsetMs(utc); }

double utcFromLocal(double local) {
    if (!std::isfinite(local)) return kNaN;
    // The clock wants a UTC instant but only the local time is known. The inner call treats local
    // as UTC for a first guess, and the outer one looks the offset up again at the corrected
    // instant, which matters near an offset change.
    return local - offsetMs(local - offsetMs(local));
}

struct Split {
    Civil c;
    int weekday;
    int h, mi, s, ms;
};

Split split(double t) {
    // floor keeps the time of day non-negative before the epoch: t = -1 gives day -1 and 86399999
    // ms, which is 23:59:59.999.
    double days = std::floor(t / kMsPerDay);
    double inDay = t - days * kMsPerDay;
    int64_t z = static_cast<int64_t>(days);
    Split r{};
    r.c = civilFromDays(z);
    // Day 0 was a Thursday, hence the 4. The remainder can be negative for earlier days: z = -5
    // gives -1, corrected to 6, Saturday.
    int64_t wd = (z + 4) % 7;
    r.weekday = static_cast<int>(wd < 0 ? wd + 7 : wd);
    auto ms = static_cast<int64_t>(inDay);
    r.h = static_cast<int>(ms / 3600000);
    r.mi = static_cast<int>(ms / 60000 % 60);
    r.s = static_cast<int>(ms / 1000 % 60);
    r.ms = static_cast<int>(ms % 1000);
    return r;
}

void appendPadded(std::string& out, int64_t v, int width) {
    std::string digits = std::to_string(v < 0 ? -v : v);
    if (v < 0) out += '-';
    for (int i = static_cast<int>(digits.size()); i < width; ++i) out += '0';
    out += digits;
}

}  // namespace

Date::Date() : t_(timeClip(Clock::current().wallMs())) {}

Date::Date(double msSinceEpoch) : t_(timeClip(msSinceEpoch)) {}

Date::Date(double year, double month0, double date, double hours, double minutes, double seconds,
           double ms) {
    double y = year;
    if (std::isfinite(y)) {
        double ty = std::trunc(y);
        // Tested on the truncated year, so 99.9 becomes 1999. The setters do not apply this rule:
        // setFullYear(99) means the year 99.
        if (ty >= 0 && ty <= 99) y = 1900 + ty;
    }
    double local = makeDate(makeDay(y, month0, date), makeTime(hours, minutes, seconds, ms));
    t_ = timeClip(utcFromLocal(local));
}

double Date::UTC(double year, double month0, double date, double hours, double minutes,
                 double seconds, double ms) {
    double y = year;
    if (std::isfinite(y)) {
        double ty = std::trunc(y);
        if (ty >= 0 && ty <= 99) y = 1900 + ty;
    }
    // The fields are already UTC, so the offset step of the constructor is left out.
    return timeClip(makeDate(makeDay(y, month0, date), makeTime(hours, minutes, seconds, ms)));
}

double Date::now() { return timeClip(Clock::current().wallMs()); }

double Date::setTime(double ms) {
    t_ = timeClip(ms);
    return t_;
}

// Defines a local getter and its UTC twin, which differ only in whether the offset is added before
// split. The expr argument is evaluated inside the getter and must use its local variable p.
#define RT_DATE_FIELD(name, expr)                     \
    int Date::name() const {                          \
        if (!valid()) return 0;                       \
        Split p = split(localTime(t_));               \
        return static_cast<int>(expr);                \
    }                                                 \
    int Date::name##UTC() const {                     \
        if (!valid()) return 0;                       \
        Split p = split(t_);                          \
        return static_cast<int>(expr);                \
    }

RT_DATE_FIELD(fullYear, p.c.y)
RT_DATE_FIELD(month, p.c.m - 1)
RT_DATE_FIELD(date, p.c.d)
RT_DATE_FIELD(day, p.weekday)
RT_DATE_FIELD(hours, p.h)
RT_DATE_FIELD(minutes, p.mi)
RT_DATE_FIELD(seconds, p.s)
RT_DATE_FIELD(milliseconds, p.ms)
#undef RT_DATE_FIELD

int Date::getTimezoneOffset() const {
    // An invalid date still reports an offset, the one in force at the current wall time.
    double at = valid() ? t_ : Clock::current().wallMs();
    return -Clock::current().localOffsetMinutes(at);
}

Date::Fields Date::localFields() const {
    Split p = split(localTime(valid() ? t_ : 0.0));
    return {static_cast<double>(p.c.y), static_cast<double>(p.c.m - 1), static_cast<double>(p.c.d),
            static_cast<double>(p.h),   static_cast<double>(p.mi),      static_cast<double>(p.s),
            static_cast<double>(p.ms)};
}

// Rebuilds the instant from all seven fields, so changing one can move others: setMonth(1) on 31
// January 2023 asks for 31 February and lands on 3 March.
double Date::setLocal(const Fields& f) {
    double local = makeDate(makeDay(f.year, f.month, f.date),
                            makeTime(f.hours, f.minutes, f.seconds, f.ms));
    t_ = timeClip(utcFromLocal(local));
    return t_;
}

double Date::setFullYear(double year, std::optional<double> month0, std::optional<double> date) {
    // Setting the year of an invalid date starts from +0 local time, as the runtime does.
    Fields f = localFields();
    f.year = year;
    if (month0) f.month = *month0;
    if (date) f.date = *date;
    return setLocal(f);
}

double Date::setMonth(double month0, std::optional<double> date) {
    // An invalid date stays invalid here and in the setters below; only setFullYear and setTime
    // can make it valid again.
    if (!valid()) return t_;
    Fields f = localFields();
    f.month = month0;
    if (date) f.date = *date;
    return setLocal(f);
}

double Date::setDate(double date) {
    if (!valid()) return t_;
    Fields f = localFields();
    f.date = date;
    return setLocal(f);
}

double Date::setHours(double hours, std::optional<double> minutes, std::optional<double> seconds,
                      std::optional<double> ms) {
    if (!valid()) return t_;
    Fields f = localFields();
    f.hours = hours;
    if (minutes) f.minutes = *minutes;
    if (seconds) f.seconds = *seconds;
    if (ms) f.ms = *ms;
    return setLocal(f);
}

double Date::setMinutes(double minutes, std::optional<double> seconds, std::optional<double> ms) {
    if (!valid()) return t_;
    Fields f = localFields();
    f.minutes = minutes;
    if (seconds) f.seconds = *seconds;
    if (ms) f.ms = *ms;
    return setLocal(f);
}

double Date::setSeconds(double seconds, std::optional<double> ms) {
    if (!valid()) return t_;
    Fields f = localFields();
    f.seconds = seconds;
    if (ms) f.ms = *ms;
    return setLocal(f);
}

double Date::setMilliseconds(double ms) {
    if (!valid()) return t_;
    Fields f = localFields();
    f.ms = ms;
    return setLocal(f);
}

std::string Date::toString() const {
    if (!valid()) return "Invalid Date";
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // One lookup serves both the printed fields and the printed zone, so the two agree.
    int off = Clock::current().localOffsetMinutes(t_);
    Split p = split(t_ + off * 60000.0);
    std::string out;
    out += kDays[p.weekday];
    out += ' ';
    out += kMonths[p.c.m - 1];
    out += ' ';
    out += std::to_string(p.c.d);
    out += ' ';
    appendPadded(out, p.h, 2);
    out += ':';
    appendPadded(out, p.mi, 2);
    out += ':';
    appendPadded(out, p.s, 2);
    out += " GMT";
    out += off < 0 ? '-' : '+';
    int a = off < 0 ? -off : off;
    // Packs hours and minutes into four decimal digits: 330 minutes gives 5 * 100 + 30 = 530,
    // printed as 0530. The sign is written separately, so the magnitude is used here.
    appendPadded(out, a / 60 * 100 + a % 60, 4);
    out += ' ';
    out += std::to_string(p.c.y);
    return out;
}

}  // namespace rt
