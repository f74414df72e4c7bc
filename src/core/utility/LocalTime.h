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

}  // namespace Tandrel::LocalTime
