#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/utility/PlacedService.h"
#include "engine/audio/AudioSource.h"
#include "engine/runtime/RunLocal.h"

namespace Tandrel::App {

/// Plays the interface's sounds and the home music by name, and applies the player's music and effects switches. It
/// lives for the whole run.
class AudioManager : public PlacedService<AudioManager> {
public:
    void BindFields(Binder& binder) override;
    void OnCreate() override;
    void OnFirstFrame() override { ApplySwitches(); }

    /// A sound that is playing is not restarted.
    void Play(std::string_view name);
    /// One-shots may overlap.
    void PlayOneShot(std::string_view name);
    void Stop(std::string_view name);
    /// In seconds.
    float GetDuration(std::string_view name) const;
    bool IsPlaying(std::string_view name) const;

    void ToggleBGM(bool isON);
    void ToggleSFX(bool isON);

    void PlayHomePageBGM();
    void StopHomePageBGM();

    /// The switches as they were last applied.
    static inline RunLocal<bool> isBGMOn{true};
    static inline RunLocal<bool> isSFXOn{true};

private:
    struct Sound {
        std::string sName;
        AudioClipPtr sClip;
        MixerGroup sAudioMixerGroup = MixerGroup::None;
        float sVolume = 1;
        float sPitch = 1;
        bool sLoop = false;
        bool sPlayOnAwake = false;
        Ref<AudioSource> Source;
    };

    static void ApplySwitches();
    /// Warns of a name that no sound has, with `consequence` at the end of the line.
    const Sound* Find(std::string_view name, std::string_view consequence = {}) const;

    std::vector<Sound> m_sounds;
    Ref<AudioSource> m_playOneShotAS;
    std::vector<std::string> m_homePageBGMNameList{"love"};
    std::string m_currentHomePageBGM;
    bool m_isHomePageBGMPlaying = false;
};

}  // namespace Tandrel::App
