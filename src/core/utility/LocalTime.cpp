#include "core/utility/LocalTime.h"

#include <fmt/chrono.h>

namespace Tandrel::LocalTime {
namespace {

/// Counted from 1900: the years that the wall clock can hold.
constexpr int kFirstYear = 0;
constexpr int kLastYear = 300;

}  // namespace

std::tm Split(Clock::WallTime time) {
    return fmt::localtime(std::chrono::system_clock::to_time_t(time));
}

Clock::WallTime Join(std::tm local) {
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

std::string FormatFull(Clock::WallTime time) {
    const std::tm local = Split(time);
    return fmt::format("{0:%A, %B} {1}, {0:%Y} {2}:{0:%M:%S %p}", local, local.tm_mday, (local.tm_hour + 11) % 12 + 1);
}

std::optional<Clock::WallTime> ParseFull(const std::string& text) {
    std::tm local{};
    const char* end = strptime(text.c_str(), "%A, %B %d, %Y %I:%M:%S %p", &local);
    if (!end || *end || local.tm_year < kFirstYear || local.tm_year > kLastYear) return std::nullopt;
    return Join(local);
}

}  // namespace Tandrel::LocalTime
