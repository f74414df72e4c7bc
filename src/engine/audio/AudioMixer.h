#pragma once

#include <atomic>
#include <memory>
#include <span>

#include "engine/audio/AudioClip.h"
#include "engine/runtime/Math.h"

namespace Tandrel {

enum class MixerGroup { None, Music, Effects };

/// One playing of a clip. The game's thread steers it while the sound device's thread mixes it.
struct Voice {
    AudioClipPtr clip;
    MixerGroup group = MixerGroup::None;
    float pitch = 1;
    bool loops = false;
    std::atomic<float> volume = 1;
    std::atomic<bool> isStopped = false;
};

/// Adds the voices of this run together, each through the volume of its group.
namespace AudioMixer {

constexpr int kSampleRate = 44100;

/// In decibels: 0 leaves a group as it is, and -80 or less is silence.
float Volume(MixerGroup group);
void SetVolume(MixerGroup group, float decibels);

/// Starts the sound device. Where there is none, the game runs silently.
void OpenDevice();
/// Keeps voices for `Mix` although no device is open.
void OpenWithoutDevice();

void Add(std::shared_ptr<Voice> voice);
/// Fills `samples` with the next stretch of sound.
void Mix(std::span<Vec2> samples);

}  // namespace AudioMixer
}  // namespace Tandrel
