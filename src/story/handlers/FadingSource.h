#pragma once

#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/runtime/Tween.h"

namespace Tandrel::Story {

/// The source of a chapter's music, or of its sounds. Each operation ends the fade of the one before it.
class FadingSource : public AudioSource {
public:
    /// From its start, at full volume.
    void PlayNow(AudioClipPtr sound);
    /// From its start, at the volume that the source has.
    void Restart(AudioClipPtr sound);
    void StopNow();
    /// Starts in silence and swells.
    void FadeIn(AudioClipPtr sound);
    /// The same, once whatever is playing has faded out.
    void FadeOver(AudioClipPtr sound);
    /// It goes on playing in silence.
    void FadeOut();

    /// Whether the clip of that name plays, and has not been faded out.
    bool IsAudible(std::string_view clipName) const;

private:
    void FadeTo(float volume);

    Tween m_fade;
    bool m_isFadedOut = false;
};

}  // namespace Tandrel::Story
