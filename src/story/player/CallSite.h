#pragma once

#include <source_location>
#include <string>
#include <string_view>

#include <fmt/core.h>

namespace Tandrel::Story {

/// Who has moved the story or hidden a window, for the log.
inline std::string CallSite(const std::source_location& caller) {
    const std::string_view file = caller.file_name();
    return fmt::format("at {}:{}", file.substr(file.rfind('/') + 1), caller.line());
}

}  // namespace Tandrel::Story
