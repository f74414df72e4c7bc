/*
 * Starts sounds by handing voices to the mixer, and keeps hold of them to steer or stop them
 * later. The source's own clip has a single slot, while one-shots gather in a list and may
 * overlap. The end of a sound is reckoned when it starts, from its length and pitch.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/runtime/Binder.h"
#include "engine/runtime/Clock.h"

namespace Tandrel {
namespace {

// Keeps the division by pitch in `Begin` away from zero, and playback moving forwards.
constexpr float kLowestPitch = 0.01f;

}  // namespace

void AudioSource::BindGroup(Binder& binder, std::string_view name, MixerGroup& group) {
    binder.Choice(name, group, {{"music", MixerGroup::Music}, {"effects", MixerGroup::Effects}});
}

void AudioSource::BindFields(Binder& binder) {
    BindGroup(binder, "group", group);
    binder.Field("clip", clip);
    binder.Field("volume", m_volume);
    binder.Field("pitch", pitch);
    binder.Field("loop", loop);
    binder.Field("playOnAwake", playOnAwake);
}

void AudioSource::OnShow() {
    if (playOnAwake) Play();
}

void AudioSource::OnHide() {
    Stop();
    for (const Playing& oneShot : std::exchange(m_oneShots, {})) oneShot.voice->isStopped = true;
}

bool AudioSource::Playing::IsOver() const {
    // A looping voice is over only once it has been let go.
    return !voice || (!voice->loops && Clock::RealTime() >= endTime);
}

AudioSource::Playing AudioSource::Begin(const AudioClipPtr& sound, float volumeScale, bool loops) const {
    const auto voice = std::make_shared<Voice>();
    voice->clip = sound;
    voice->group = group;
    voice->pitch = std::max(pitch, kLowestPitch);
    voice->loops = loops;
    voice->volume = m_volume * volumeScale;
    AudioMixer::Add(voice);
    // A clip of 3 seconds at pitch 1.5 ends 2 seconds from now. Changing `pitch` later affects
    // only the next start.
    return {voice, volumeScale, Clock::RealTime() + sound->Length() / voice->pitch};
}

void AudioSource::Play() {
    Stop();
    if (clip && IsShown()) m_playing = Begin(clip, 1, loop);
}

void AudioSource::PlayOneShot(const AudioClipPtr& sound, float volumeScale) {
    // Finished one-shots are cleared here, so the list does not grow with every sound played.
    std::erase_if(m_oneShots, [](const Playing& oneShot) { return oneShot.IsOver(); });
    if (sound && IsShown()) m_oneShots.push_back(Begin(sound, volumeScale, false));
}

void AudioSource::Stop() {
    // The mixer fades the voice out by itself. Letting go of it here makes `IsPlaying` false at
    // once.
    if (const auto voice = std::exchange(m_playing.voice, nullptr)) voice->isStopped = true;
}

bool AudioSource::IsPlaying() const {
    return !m_playing.IsOver();
}

void AudioSource::SetVolume(float volume) {
    m_volume = Clamp01(volume);
    if (m_playing.voice) m_playing.voice->volume = m_volume;
    // A source volume of 0.5 and a scale of 0.4 give 0.2.
    for (const Playing& oneShot : m_oneShots) oneShot.voice->volume = m_volume * oneShot.volumeScale;
}

}  // namespace Tandrel
