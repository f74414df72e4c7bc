/*
 * Plays one clip at a time, with m_fade as the only tween on its volume. Every start goes through
 * StopNow, which ends that tween and clears m_isFadedOut, the mark that tells a silenced clip from
 * an audible one.
 */
#include "story/handlers/FadingSource.h"

namespace Tandrel::Story {
namespace {

constexpr float kFadeSeconds = 0.5f;

}  // namespace

void FadingSource::PlayNow(AudioClipPtr sound) {
    StopNow();
    SetVolume(1);
    Restart(std::move(sound));
}

void FadingSource::Restart(AudioClipPtr sound) {
    StopNow();
    clip = std::move(sound);
    Play();
}

void FadingSource::StopNow() {
    m_fade.Kill();
    m_isFadedOut = false;
    Stop();
}

void FadingSource::FadeIn(AudioClipPtr sound) {
    StopNow();
    clip = std::move(sound);
    SetVolume(0);
    Play();
    FadeTo(1);
}

void FadingSource::FadeOver(AudioClipPtr sound) {
    if (!IsPlaying()) return FadeIn(std::move(sound));
    FadeOut();
    // The new clip waits for the fade-out's end, since starting it now would cut off the old one.
    m_fade.OnComplete(this, [this, sound] { FadeIn(sound); });
}

void FadingSource::FadeOut() {
    m_isFadedOut = true;
    FadeTo(0);
}

bool FadingSource::IsAudible(std::string_view clipName) const {
    return IsPlaying() && !m_isFadedOut && clip->Name() == clipName;
}

void FadingSource::FadeTo(float volume) {
    m_fade.Kill();
    // Begins at the present volume, so turning round at 0.4 makes no jump.
    m_fade = Tween::Value(*this, Volume(), volume, kFadeSeconds, [this](float value) { SetVolume(value); });
}

}  // namespace Tandrel::Story
