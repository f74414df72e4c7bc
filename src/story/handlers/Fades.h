#pragma once

#include "engine/runtime/Tween.h"

/// The fades that the stage's layers and boxes have in common.
namespace Tandrel::Story::Fades {

inline constexpr float kShortSeconds = 0.5f;

/// Fades all the way in or all the way out at an even pace, whatever the alpha was before.
template <class Layer>
Tween Evenly(Layer& layer, bool isFadeIn, float seconds = kShortSeconds) {
    layer.SetAlpha(isFadeIn ? 0 : 1);
    return Tween::Fade(layer, isFadeIn ? 1 : 0, seconds).SetEase(Ease::Linear);
}

/// Fades a layer out from where it is, and then removes its picture.
template <class Layer>
Tween OutAndClear(Layer& layer, float seconds) {
    return Tween::Fade(layer, 0, seconds).OnComplete(&layer, [&layer] { layer.SetSprite(nullptr); });
}

}  // namespace Tandrel::Story::Fades
