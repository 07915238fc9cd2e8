/*
 * Turns instants into local calendar fields and text, and back. An object holds UTC seconds and
 * the zone offset; their sum is the local wall time, from which dayNumber() derives the day that
 * the date fields, text() and midnight() build on. The C library supplies the device's zone rules,
 * and chrono does the calendar arithmetic.
 */
#include "engine/device/date_time.h"

#include "engine/base/strings.h"

#include <ctime>
#include <fmt/core.h>

namespace engine {
namespace {

namespace chrono = std::chrono;

constexpr std::int64_t kDay = 86400;

// `shape` has a 0 wherever a digit must stand and a ? where anything may.
bool hasShape(std::string_view text, std::string_view shape) {
    // Texts of different lengths are unequal, so a match also proves the length, and parse() may
    // then index by position.
    return std::ranges::equal(text, shape, [](char c, char wanted) {
        return wanted == '?' || (wanted == '0' ? c >= '0' && c <= '9' : c == wanted);
    });
}

// The instant at which the device's clock shows `wallSeconds` since 1970.
std::int64_t instantOfLocal(std::int64_t wallSeconds) {
    const std::time_t wall = wallSeconds;
    std::tm fields{};
    gmtime_r(&wall, &fields);
    // gmtime_r only splits the number into fields and marks them as standard time. With -1, mktime
    // itself works out whether daylight saving applies at that date.
    fields.tm_isdst = -1;
    return std::mktime(&fields);
}

} // namespace

DateTime DateTime::fromUnix(std::int64_t seconds) {
    const std::time_t instant = seconds;
    std::tm fields{};
    localtime_r(&instant, &fields);
    return {seconds, int(fields.tm_gmtoff)};
}

std::optional<DateTime> DateTime::parse(std::string_view text) {
    const bool zoned = hasShape(text, "0000-00-00?00:00:00?00:00") && (text[19] == '+' || text[19] == '-');
    if (!zoned && !hasShape(text, "0000-00-00?00:00:00"))
        return std::nullopt;
    const auto field = [&](std::size_t at, std::size_t length = 2) {
        return *parseNumber<int>(text.substr(at, length));
    };
    const chrono::year_month_day date = chrono::year(field(0, 4)) / field(5) / field(8);
    // ok() turns down dates such as 02-30, which have the right shape.
    if (!date.ok() || field(11) > 23 || field(14) > 59 || field(17) > 59)
        return std::nullopt;
    const std::int64_t wall =
        chrono::sys_days(date).time_since_epoch().count() * kDay + field(11) * 3600 + field(14) * 60 + field(17);
    if (!zoned)
        return fromUnix(instantOfLocal(wall));
    // For 10:00 at +08:00 the offset is 28800, and subtracting it from the wall time gives 02:00
    // UTC.
    const int offset = (text[19] == '-' ? -1 : 1) * (field(20) * 3600 + field(23) * 60);
    return DateTime(wall - offset, offset);
}

std::string DateTime::text() const {
    const auto time = seconds_ + offset_ - dayNumber() * kDay;
    const int zone = std::abs(offset_) / 60;
    return fmt::format("{}T{:02}:{:02}:{:02}{}{:02}:{:02}", dateText(), time / 3600, time / 60 % 60, time % 60,
                       offset_ < 0 ? '-' : '+', zone / 60, zone % 60);
}

std::string DateTime::dateText() const {
    return fmt::format("{:04}-{:02}-{:02}", year(), month(), day());
}

int DateTime::dayNumber() const {
    // Rounding down, not towards zero, puts one second before 1970 on day -1 instead of day 0.
    return int(chrono::floor<chrono::days>(chrono::seconds(seconds_ + offset_)).count());
}

DateTime DateTime::midnight() const {
    const std::int64_t wall = dayNumber() * kDay;
    const std::int64_t instant = instantOfLocal(wall);
    // The offset is derived anew, because midnight may lie on the other side of a daylight-saving
    // change from this instant.
    return {instant, int(wall - instant)};
}

chrono::year_month_day DateTime::date() const {
    return chrono::sys_days(chrono::days(dayNumber()));
}

} // namespace engine
