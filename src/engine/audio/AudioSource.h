#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/runtime/Component.h"

namespace Tandrel {

/// Plays a clip, and one-shot sounds beside it. It falls silent when it is hidden. Whether it plays follows the clock,
/// so the game behaves the same with and without a sound device.
class AudioSource : public Component {
public:
    static void BindGroup(Binder& binder, std::string_view name, MixerGroup& group);

    void BindFields(Binder& binder) override;
    void OnShow() override;
    void OnHide() override;

    /// Plays `clip` from its start, with the fields as they are now. Without a clip it only stops.
    void Play();
    void PlayOneShot(const AudioClipPtr& sound, float volumeScale = 1);
    void Stop();
    bool IsPlaying() const;

    float Volume() const { return m_volume; }
    void SetVolume(float volume);

    AudioClipPtr clip;
    MixerGroup group = MixerGroup::None;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = false;

private:
    struct Playing {
        std::shared_ptr<Voice> voice;
        float volumeScale = 1;
        double endTime = 0;

        bool IsOver() const;
    };

    Playing Begin(const AudioClipPtr& sound, float volumeScale, bool loops) const;

    float m_volume = 1;
    Playing m_playing;
    std::vector<Playing> m_oneShots;
};

}  // namespace Tandrel
