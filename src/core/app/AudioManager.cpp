/*
 * Gives each configured sound an audio source of its own and finds sounds by name. The rows must
 * be bound before `OnCreate`, which builds the sources from them; the first frame then applies the
 * stored switches. Named playback uses a sound's own source, while one-shots share a separate one.
 * The music and effects switches live in the preferences and act on mixer groups, not on single
 * sources.
 */
#include "core/app/AudioManager.h"

#include "core/app/PreferenceKeys.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/Binder.h"
#include "engine/runtime/Random.h"
#include "engine/ui/Button.h"

namespace Tandrel::App {
namespace {

constexpr float kSilenceDecibels = -144;
constexpr std::string_view kNothingPlayed = ", no sound will be played";

bool ApplySwitch(std::string_view key, MixerGroup group) {
    // A switch that was never stored counts as on; a stored value other than 1 counts as off.
    const bool isOn = Preferences::GetInt(key, 1) == 1;
    AudioMixer::SetVolume(group, isOn ? 0 : kSilenceDecibels);
    return isOn;
}

}  // namespace

void AudioManager::BindFields(Binder& binder) {
    binder.Field("homePageBGMNameList", m_homePageBGMNameList);
    binder.Rows("sounds", [this](Binder& row) {
        // The reference holds only until the next row is added, as the vector may then move its
        // elements.
        Sound& sound = m_sounds.emplace_back();
        row.Field("sName", sound.sName);
        row.Field("sClip", sound.sClip);
        AudioSource::BindGroup(row, "sAudioMixerGroup", sound.sAudioMixerGroup);
        row.Field("sVolume", sound.sVolume);
        row.Field("sPitch", sound.sPitch);
        row.Field("sLoop", sound.sLoop);
        row.Field("sPlayOnAwake", sound.sPlayOnAwake);
    });
}

void AudioManager::OnCreate() {
    // A second copy leaves here, before it could add sources or answer button sounds twice.
    if (!ClaimInstance("AudioManager already exists, destory object")) return;
    for (Sound& sound : m_sounds) {
        sound.Source = Owner().AddComponent<AudioSource>();
        sound.Source->clip = sound.sClip;
        sound.Source->group = sound.sAudioMixerGroup;
        sound.Source->SetVolume(sound.sVolume);
        sound.Source->pitch = sound.sPitch;
        sound.Source->loop = sound.sLoop;
        sound.Source->playOnAwake = sound.sPlayOnAwake;
    }
    m_playOneShotAS = Owner().AddComponent<AudioSource>();
    Button::OnSound().Add(this, &AudioManager::PlayOneShot);
}

void AudioManager::Play(std::string_view name) {
    const Sound* sound = Find(name, kNothingPlayed);
    if (sound && !sound->Source->IsPlaying()) sound->Source->Play();
}

void AudioManager::PlayOneShot(std::string_view name) {
    // The sound's own source stays untouched, so a one-shot takes over the group, clip and volume
    // but not the configured pitch or loop.
    const Sound* sound = Find(name, kNothingPlayed);
    if (!sound) return;
    m_playOneShotAS->group = sound->sAudioMixerGroup;
    m_playOneShotAS->PlayOneShot(sound->sClip, sound->sVolume);
}

void AudioManager::Stop(std::string_view name) {
    if (const Sound* sound = Find(name, kNothingPlayed)) sound->Source->Stop();
}

float AudioManager::GetDuration(std::string_view name) const {
    const Sound* sound = Find(name);
    return sound && sound->sClip ? sound->sClip->Length() : 0;
}

bool AudioManager::IsPlaying(std::string_view name) const {
    const Sound* sound = Find(name);
    // The source is null until `OnCreate` has run, hence the extra test.
    return sound && sound->Source && sound->Source->IsPlaying();
}

void AudioManager::ToggleBGM(bool isON) {
    // The value must be stored first, because `ApplySwitches` reads both switches back from the
    // preferences.
    Preferences::SetInt(Keys::kIsBgmOn, isON);
    ApplySwitches();
}

void AudioManager::ToggleSFX(bool isON) {
    Preferences::SetInt(Keys::kIsSfxOn, isON);
    ApplySwitches();
}

void AudioManager::PlayHomePageBGM() {
    // The flag decides, not the source: repeated calls keep the chosen track until
    // `StopHomePageBGM` clears it.
    if (m_isHomePageBGMPlaying) return;
    // The name list must not be empty, or `at` throws.
    m_currentHomePageBGM = m_homePageBGMNameList.at(Random::Range(0, static_cast<int>(m_homePageBGMNameList.size())));
    Play(m_currentHomePageBGM);
    m_isHomePageBGMPlaying = true;
}

void AudioManager::StopHomePageBGM() {
    Stop(m_currentHomePageBGM);
    m_isHomePageBGMPlaying = false;
}

void AudioManager::ApplySwitches() {
    *isBGMOn = ApplySwitch(Keys::kIsBgmOn, MixerGroup::Music);
    *isSFXOn = ApplySwitch(Keys::kIsSfxOn, MixerGroup::Effects);
}

const AudioManager::Sound* AudioManager::Find(std::string_view name, std::string_view consequence) const {
    // When two rows share a name, the first one wins.
    for (const Sound& sound : m_sounds) {
        if (sound.sName == name) return &sound;
    }
    Log::Warning("The sound: {} is not found{}", name, consequence);
    return nullptr;
}

}  // namespace Tandrel::App
