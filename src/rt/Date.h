// rt::Date: an instant in milliseconds since the epoch, read and written as local fields in the
// zone of the installed clock, or as UTC fields. Out-of-range fields normalise into the next
// unit (month 12 is January of the next year, day 0 is the last day of the previous month).
// An invalid date (NaN time) answers 0 from every field and "Invalid Date" as text.
#pragma once

#include <optional>
#include <string>

namespace rt {

class Date {
public:
    // Now, from the installed clock's wall time.
    Date();
    explicit Date(double msSinceEpoch);
    // Local fields; a year from 0 to 99 means 1900 to 1999, as the runtime does.
    Date(double year, double month0, double date = 1, double hours = 0, double minutes = 0,
         double seconds = 0, double ms = 0);

    // The instant of the given UTC fields, in ms since the epoch (NaN when invalid).
    static double UTC(double year, double month0, double date = 1, double hours = 0,
                      double minutes = 0, double seconds = 0, double ms = 0);
    // The wall clock now, in ms since the epoch.
    static double now();

    double getTime() const { return t_; }
    double valueOf() const { return t_; }
    // Sets the instant and answers it after clipping to the valid range.
    double setTime(double ms);
    bool valid() const { return t_ == t_; }

    // Local fields: month 0–11, date 1–31, day of week 0 (Sunday) – 6.
    int fullYear() const;
    int month() const;
    int date() const;
    int day() const;
    int hours() const;
    int minutes() const;
    int seconds() const;
    int milliseconds() const;

    int fullYearUTC() const;
    int monthUTC() const;
    int dateUTC() const;
    int dayUTC() const;
    int hoursUTC() const;
    int minutesUTC() const;
    int secondsUTC() const;
    int millisecondsUTC() const;

    // Minutes from local time to UTC, as the runtime reports it: UTC+8 gives -480.
    int getTimezoneOffset() const;

    // Local setters; each answers the new time. Unset optional fields keep their value.
    double setFullYear(double year, std::optional<double> month0 = {},
                       std::optional<double> date = {});
    double setMonth(double month0, std::optional<double> date = {});
    double setDate(double date);
    double setHours(double hours, std::optional<double> minutes = {},
                    std::optional<double> seconds = {}, std::optional<double> ms = {});
    double setMinutes(double minutes, std::optional<double> seconds = {},
                      std::optional<double> ms = {});
    double setSeconds(double seconds, std::optional<double> ms = {});
    double setMilliseconds(double ms);

    // "Mon Jan 1 08:00:00 GMT+0800 2024", in local time.
    std::string toString() const;

    friend bool operator==(const Date& a, const Date& b) { return a.t_ == b.t_; }

private:
    struct Fields {
        double year, month, date, hours, minutes, seconds, ms;
    };
    Fields localFields() const;
    double setLocal(const Fields& f);

    double t_;
};

}  // namespace rt
