#include "story/ui/UIAnimatedWord.h"

#include <algorithm>
#include <cmath>

#include <fmt/core.h>

#include "engine/runtime/Clock.h"
#include "engine/runtime/Wait.h"

namespace Tandrel::Story {
namespace {

/// Six sixtieths of a second add up to slightly less than a tenth.
constexpr float kRoundingSlack = 1e-6f;

long ToByte(float channel) {
    return std::lrint(Clamp01(channel) * UIAnimatedWord::kOpaque);
}

}  // namespace

UIAnimatedWord::UIAnimatedWord(std::string word, float duration, float delay, Color textOriginalColor)
    : m_word(std::move(word)), m_textOriginalColor(textOriginalColor) {
    UpdateValue();
    Animate(duration, delay);
}

Fire UIAnimatedWord::Animate(float duration, float delay) {
    const auto isCancelled = m_isCancelled;
    if (const long milliseconds = std::lrint(delay * 1000); milliseconds > 0) {
        co_await RealSeconds(static_cast<double>(milliseconds) / 1000);
    }
    if (*isCancelled) co_return;

    for (float timePass = 0; timePass < duration - kRoundingSlack; timePass += Clock::DeltaTime()) {
        co_await NextFrame();
        if (*isCancelled) co_return;
        alpha = std::clamp(alpha + kOpaque / duration * Clock::DeltaTime(), 0.f, kOpaque);
        UpdateValue();
    }
    // The rich text follows the alpha to its end, so that the letter is whole as soon as its own fade is over, and not
    // only when the line is.
    alpha = kOpaque;
    UpdateValue();
}

std::string UIAnimatedWord::ChangeTextAlpha(float val) const {
    const Color& color = m_textOriginalColor;
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", ToByte(color.r), ToByte(color.g), ToByte(color.b), std::lrint(val));
}

void UIAnimatedWord::UpdateValue() {
    value = fmt::format("<color={}>{}</color>", ChangeTextAlpha(alpha), m_word);
}

}  // namespace Tandrel::Story
