#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/core.h>

/// The game's log. A single argument is written as it stands; with more, the first is a format.
namespace Tandrel::Log {

enum class Level { Info, Warning, Error, Exception };

std::string_view NameOf(Level level);

/// Writes this run's log to a size-limited file, and to the terminal too when `verbose`.
void Open(const std::string& path, bool verbose);
void Flush();
/// Hands every further line of this run to `listener`.
void Listen(std::function<void(Level, std::string_view)> listener);

void Write(Level level, std::string_view text);
void Exception(const std::exception& error);
void Exception(const std::exception_ptr& error);

template <Level level>
struct Writer {
    void operator()(std::string_view text) const { Write(level, text); }

    template <class First, class... Rest>
    void operator()(fmt::format_string<const First&, const Rest&...> format, const First& first,
                    const Rest&... rest) const {
        Write(level, fmt::format(format, first, rest...));
    }
};

inline constexpr Writer<Level::Info> Info;
inline constexpr Writer<Level::Warning> Warning;
inline constexpr Writer<Level::Error> Error;

/// Runs `step`, and logs an error that it throws instead of passing it on.
template <class Step>
void Guarded(Step&& step) {
    try {
        std::forward<Step>(step)();
    } catch (const std::exception& error) {
        Exception(error);
    }
}

}  // namespace Tandrel::Log
