/*
 * Converts between wall-clock time, calendar fields in the device's zone, and text. Formatting
 * goes through Split and parsing through Join, so both directions follow the same zone rules.
 */
#include "core/utility/LocalTime.h"

#include <fmt/chrono.h>

namespace Tandrel::LocalTime {
namespace {

/// Counted from 1900: the years that the wall clock can hold.
constexpr int kFirstYear = 0;
// The year 2200.
constexpr int kLastYear = 300;

std::optional<Clock::WallTime> Parse(const std::string& text, const char* pattern) {
    std::tm local{};
    const char* end = strptime(text.c_str(), pattern, &local);
    // Text left over after the pattern is refused, as is a year out of range.
    if (!end || *end || local.tm_year < kFirstYear || local.tm_year > kLastYear) return std::nullopt;
    return Join(local);
}

}  // namespace

std::tm Split(Clock::WallTime time) {
    return fmt::localtime(std::chrono::system_clock::to_time_t(time));
}

Clock::WallTime Join(std::tm local) {
    // Lets mktime work out whether summer time applies; the zero left by parsing would claim that
    // it does not.
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

std::string FormatFull(Clock::WallTime time) {
    const std::tm local = Split(time);
    // Turns the hour into 12-hour form without a leading zero: 0 gives 12, 13 gives 1.
    return fmt::format("{0:%A, %B} {1}, {0:%Y} {2}:{0:%M:%S %p}", local, local.tm_mday, (local.tm_hour + 11) % 12 + 1);
}

std::optional<Clock::WallTime> ParseFull(const std::string& text) {
    return Parse(text, "%A, %B %d, %Y %I:%M:%S %p");
}

std::string FormatShort(Clock::WallTime time) {
    return fmt::format("{:%m/%d/%Y %H:%M:%S}", Split(time));
}

std::optional<Clock::WallTime> ParseShort(const std::string& text) {
    const auto time = Parse(text, "%m/%d/%Y %H:%M:%S");
    // Formatting the result again exposes text that was merely tolerated: "02/30/2026 10:00:00"
    // carries over into March and no longer matches.
    return time && FormatShort(*time) == text ? time : std::nullopt;
}

int DayNumber(Clock::WallTime time) {
    return std::stoi(fmt::format("{:%Y%m%d}", Split(time)));
}

std::string FormatTimeLeft(Clock::WallTime end) {
    using namespace std::chrono;
    // A time already past gives "00:00:00", and 26 hours give "02:00:00".
    return fmt::format("{:%H:%M:%S}", std::max(floor<seconds>(end - Clock::Now()), 0s) % days(1));
}

}  // namespace Tandrel::LocalTime
