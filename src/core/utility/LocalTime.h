#pragma once

#include <ctime>
#include <optional>
#include <string>

#include "engine/runtime/Clock.h"

namespace Tandrel::LocalTime {

/// The calendar date and time of day in the device's time zone, and back. Fields out of their range carry over.
std::tm Split(Clock::WallTime time);
Clock::WallTime Join(std::tm local);

/// The long form in which times are logged and stored, whatever the language: "Monday, June 15, 2026 1:45:30 PM".
std::string FormatFull(Clock::WallTime time);
std::optional<Clock::WallTime> ParseFull(const std::string& text);

/// The short form in which cool-downs are stored: "06/15/2026 13:45:30". Only exactly that form is read.
std::string FormatShort(Clock::WallTime time);
std::optional<Clock::WallTime> ParseShort(const std::string& text);

/// The date as the number yyyyMMdd.
int DayNumber(Clock::WallTime time);
/// The time from now until `end` as "hh:mm:ss", leaving out whole days.
std::string FormatTimeLeft(Clock::WallTime end);

}  // namespace Tandrel::LocalTime
