/*
 * Sends each line to the spdlog sinks and then to the listeners. `Open` adds the sinks; before
 * that, only listeners receive lines. Both `Exception` overloads end in `Write`, the one for a
 * pointer by way of `Guarded`.
 */
#include "engine/runtime/Log.h"

#include <vector>

#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include "engine/runtime/RunLocal.h"

namespace Tandrel::Log {
namespace {

// 2 << 20 is 2,097,152 bytes. With one older file kept, the log takes about twice that on disk.
constexpr std::size_t kFileLimit = 2 << 20;
constexpr std::size_t kOlderFiles = 1;

struct Outputs {
    spdlog::logger logger{""};
    std::vector<std::function<void(Level, std::string_view)>> listeners;
    bool hasUnflushedLines = false;
};

RunLocal<Outputs> outputs;

spdlog::level::level_enum SeverityOf(Level level) {
    if (level == Level::Info) return spdlog::level::info;
    // `Error` and `Exception` share a severity in the file; listeners still get the exact level.
    return level == Level::Warning ? spdlog::level::warn : spdlog::level::err;
}

}  // namespace

std::string_view NameOf(Level level) {
    // The level's value is the index, so the order must follow `Level`.
    constexpr std::string_view kNames[] = {"info", "warning", "error", "exception"};
    return kNames[static_cast<int>(level)];
}

void Open(const std::string& path, bool verbose) {
    spdlog::logger& logger = outputs->logger;
    // The `_st` sinks take no locks, so lines must not be written from several threads at once.
    logger.sinks().push_back(std::make_shared<spdlog::sinks::rotating_file_sink_st>(path, kFileLimit, kOlderFiles));
    if (verbose) logger.sinks().push_back(std::make_shared<spdlog::sinks::stderr_sink_st>());
    logger.set_pattern("%Y-%m-%d %T.%e %L %v");
    // A full disk has nowhere to be reported, and must not flood the terminal.
    logger.set_error_handler([](const std::string&) {});
}

void Flush() {
    // Does nothing unless a line was written since the last flush, so frequent calls cost little.
    if (std::exchange(outputs->hasUnflushedLines, false)) outputs->logger.flush();
}

void Listen(std::function<void(Level, std::string_view)> listener) {
    outputs->listeners.push_back(std::move(listener));
}

void Write(Level level, std::string_view text) {
    outputs->logger.log(SeverityOf(level), spdlog::string_view_t(text));
    outputs->hasUnflushedLines = true;
    for (const auto& listener : outputs->listeners) listener(level, text);
}

void Exception(const std::exception& error) {
    Write(Level::Exception, error.what());
}

void Exception(const std::exception_ptr& error) {
    // Rethrowing is how the error behind the pointer is reached; `Guarded` catches it and calls
    // the other overload. The pointer must not be null.
    Guarded([&] { std::rethrow_exception(error); });
}

}  // namespace Tandrel::Log
