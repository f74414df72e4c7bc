#pragma once

#include <optional>
#include <string_view>

namespace Tandrel {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, InOutSine, OutBack };

/// How far along a movement is when the share `t` (0 to 1) of its time has passed.
float Eased(Ease ease, float t);
/// The curve that content names "linear", "inQuad", "outQuad" and so on.
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace Tandrel
