#pragma once

#include <cstdlib>
#include <string_view>

namespace Tandrel {

/// Whether VELVETINE_LONG=1 asks the tests that have a long run for it.
inline bool IsLongRun() {
    const char* value = std::getenv("VELVETINE_LONG");
    return value && std::string_view(value) == "1";
}

}  // namespace Tandrel
