#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// An instant, to the second, together with the time zone's offset where it was taken. Differences are
// between instants and calendar fields are local, so neither suffers from a daylight-saving change.
class DateTime {
public:
    // In the device's time zone.
    static DateTime fromUnix(std::int64_t seconds);
    // "2026-03-02T10:00:00+08:00". Without the offset it is the device's local time, and a blank may stand
    // for the T.
    static std::optional<DateTime> parse(std::string_view text);

    // The one stored form, which parse() reads back.
    std::string text() const;
    // "2026-03-02".
    std::string dateText() const;

    std::int64_t unixSeconds() const { return seconds_; }
    int year() const { return int(date().year()); }
    int month() const { return int(unsigned(date().month())); }
    int day() const { return int(unsigned(date().day())); }
    // Counts calendar days: tomorrow's is one more than today's.
    int dayNumber() const;
    // The start of the same calendar day.
    DateTime midnight() const;

    DateTime plusSeconds(std::int64_t seconds) const { return fromUnix(seconds_ + seconds); }
    std::int64_t secondsSince(const DateTime& earlier) const { return seconds_ - earlier.seconds_; }

private:
    DateTime(std::int64_t seconds, int offset) : seconds_(seconds), offset_(offset) {}
    std::chrono::year_month_day date() const;

    std::int64_t seconds_;
    int offset_;
};

} // namespace engine
