#pragma once

#include <memory>
#include <string>

#include "engine/runtime/Math.h"
#include "engine/runtime/Task.h"

namespace Tandrel::Story {

/// One letter of a line that is being written. From the moment that it is made, it fades in by itself.
class UIAnimatedWord {
public:
    static constexpr float kOpaque = 255;

    /// `word` is one whole character. The times are in seconds.
    UIAnimatedWord(std::string word, float duration, float delay, Color textOriginalColor);
    UIAnimatedWord(const UIAnimatedWord&) = delete;
    UIAnimatedWord& operator=(const UIAnimatedWord&) = delete;
    ~UIAnimatedWord() { Dispose(); }

    /// Stops the fade where it is.
    void Dispose() { *m_isCancelled = true; }

    /// The letter as rich text, in its colour and at its alpha.
    std::string value;
    float alpha = 0;

private:
    Fire Animate(float duration, float delay);
    std::string ChangeTextAlpha(float val) const;
    void UpdateValue();

    std::string m_word;
    Color m_textOriginalColor;
    /// Shared with the fade, which may wake after the letter is gone.
    std::shared_ptr<bool> m_isCancelled = std::make_shared<bool>(false);
};

}  // namespace Tandrel::Story
