/*
 * Computes easing curves and finds them by the names that content uses.
 */
#include "engine/runtime/Ease.h"

#include <cmath>
#include <utility>

#include "engine/runtime/Math.h"

namespace Tandrel {

float Eased(Ease ease, float t) {
    constexpr float kOvershoot = 1.7f;
    const float rest = 1 - t;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - rest * rest;
        // The halves meet in the middle: at `t` 0.5 both formulas give 0.5.
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * rest * rest;
        case Ease::OutCubic: return 1 - rest * rest * rest;
        case Ease::InOutSine: return (1 - std::cos(kPi * t)) / 2;
        // Overshoots and comes back: `t` 0.5 gives 1 - 0.25 * (2.7 * 0.5 - 1.7) = 1.0875, and `t`
        // 1 gives exactly 1.
        case Ease::OutBack: return 1 - rest * rest * ((kOvershoot + 1) * rest - kOvershoot);
    }
    return t;
}

std::optional<Ease> ParseEase(std::string_view name) {
    constexpr std::pair<std::string_view, Ease> kNames[] = {
        {"linear", Ease::Linear},      {"inQuad", Ease::InQuad},       {"outQuad", Ease::OutQuad},
        {"outBack", Ease::OutBack},    {"inOutQuad", Ease::InOutQuad}, {"outCubic", Ease::OutCubic},
        {"inOutSine", Ease::InOutSine}};
    // The match is exact, including case; any other name gives no curve.
    for (const auto& [known, ease] : kNames) {
        if (known == name) return ease;
    }
    return std::nullopt;
}

}  // namespace Tandrel
