#pragma once

#include <string>
#include <string_view>

#include "drive/Driver.h"

namespace Tandrel::Drive {

/// Carries out one line of commands (see docs/driving.md), and gives the one line of JSON that answers it.
std::string Execute(Driver& driver, std::string_view line);

}  // namespace Tandrel::Drive
