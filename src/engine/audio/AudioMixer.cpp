/*
 * Adds up the playing voices into stereo samples, on the device's thread or wherever `Mix` is
 * called. Adding a voice does not touch the list being mixed: it waits in a second list under a
 * mutex until the next mix takes it over. Volumes, stops and group levels cross between threads as
 * atomics. A voice is dropped when its clip runs out or its stop has faded. Voices added before
 * either way of opening are discarded.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <list>
#include <mutex>

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include "engine/audio/OggStream.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/RunLocal.h"

namespace Tandrel::AudioMixer {
namespace {

constexpr float kSilentDecibels = -80;
// About 46 ms of sound at 44,100 samples a second, which is also how long a glide to a new gain
// takes on the device.
constexpr int kDeviceBufferSamples = 2048;

/// A voice with its decoder and its place between two of the clip's samples.
class Playback {
public:
    // The stream reads from the clip that the voice holds, so `m_voice` must stay declared before
    // `m_stream`: it is set first and destroyed last.
    explicit Playback(std::shared_ptr<Voice> voice) : m_voice(std::move(voice)), m_stream(m_voice->clip->Bytes()) {}

    MixerGroup Group() const { return m_voice->group; }

    /// Adds the voice to `samples`, and tells whether it has more to play.
    bool AddTo(std::span<Vec2> samples, float groupGain) {
        // Read once, so that the fade and the result agree even if the game stops the voice during
        // this call.
        const bool isStopped = m_voice->isStopped;
        // Clip samples to move on for each sample put out: a clip at 22,050 Hz with pitch 1 moves
        // by 0.5.
        const float step = m_voice->pitch * float(m_stream.SampleRate()) / kSampleRate;
        const float endGain = isStopped ? 0 : m_voice->volume * groupGain;
        // Gliding to the new gain keeps a stop or a fade from clicking.
        float gain = m_gain.value_or(endGain);
        const float gainStep = (endGain - gain) / float(samples.size());
        m_gain = endGain;
        for (Vec2& sample : samples) {
            // With a phase of 0.5 and a step of 2 the phase becomes 2.5, so two clip samples are
            // passed and 0.5 is left for blending.
            for (; m_phase >= 1; m_phase -= 1) {
                if (!Advance()) return false;
            }
            sample += Lerp(m_before, m_after, m_phase) * gain;
            m_phase += step;
            gain += gainStep;
        }
        // A stopped voice has reached a gain of zero by now, so dropping it makes no click.
        return !isStopped;
    }

private:
    // A looping clip starts over within the same call and leaves no gap. If the second try yields
    // nothing either, the voice ends instead of trying forever.
    bool Advance() {
        auto next = m_stream.Next();
        if (!next && m_voice->loops) {
            m_stream.Rewind();
            next = m_stream.Next();
        }
        m_before = std::exchange(m_after, next.value_or(Vec2{}));
        return next.has_value();
    }

    std::shared_ptr<Voice> m_voice;
    OggStream m_stream;
    Vec2 m_before{};
    Vec2 m_after{};
    // Starting at 1 makes the first pass fetch a clip sample before anything is blended.
    float m_phase = 1;
    // The gain at the end of the last stretch. Empty before the first one, which therefore starts
    // at its full gain and does not fade in.
    std::optional<float> m_gain;
};

struct Mixer {
    ~Mixer() {
        if (!device) return;
        // Closing the device waits for its callback to finish, so the lists are not destroyed
        // while they are being mixed.
        SDL_CloseAudioDevice(device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    float GainOf(MixerGroup group) const {
        const float level = decibels[static_cast<int>(group)];
        // A level of -20 gives a gain of 0.1, and -6 about 0.5.
        return level <= kSilentDecibels ? 0 : std::pow(10.f, level / 20);
    }

    void Mix(std::span<Vec2> samples) {
        std::ranges::fill(samples, Vec2{});
        {
            // The lock covers only the splice, which relinks nodes without copying them, so the
            // game never waits for a whole mix.
            const std::scoped_lock lock(arrivalsMutex);
            playing.splice(playing.end(), arrivals);
        }
        // The mixing happens inside the predicate, once for each voice.
        playing.remove_if([&](Playback& playback) { return !playback.AddTo(samples, GainOf(playback.Group())); });
        for (Vec2& sample : samples) sample = {std::clamp(sample.x, -1.f, 1.f), std::clamp(sample.y, -1.f, 1.f)};
    }

    std::array<std::atomic<float>, 3> decibels{};
    std::mutex arrivalsMutex;
    std::list<Playback> arrivals;
    /// Touched by the mixing thread alone.
    std::list<Playback> playing;
    SDL_AudioDeviceID device = 0;
    bool isOpen = false;
};

RunLocal<Mixer> mixer;

/// Shuts the terminal for as long as it lives. The system's sound libraries complain there of every device they miss.
class QuietTerminal {
public:
    QuietTerminal() {
        const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        dup2(nowhere, STDERR_FILENO);
        close(nowhere);
    }
    ~QuietTerminal() {
        dup2(m_terminal, STDERR_FILENO);
        close(m_terminal);
    }

private:
    // Member initializers run before the constructor's body, so this keeps the real stream before
    // it is replaced.
    int m_terminal = dup(STDERR_FILENO);
};

}  // namespace

float Volume(MixerGroup group) {
    return mixer->decibels[static_cast<int>(group)];
}

void SetVolume(MixerGroup group, float decibels) {
    mixer->decibels[static_cast<int>(group)] = decibels;
}

void OpenDevice() {
    const auto fill = [](void* self, Uint8* bytes, int size) {
        // SDL counts in bytes, and one Vec2 is a left and a right float: 16,384 bytes are 2048
        // samples.
        static_cast<Mixer*>(self)->Mix({reinterpret_cast<Vec2*>(bytes), size / sizeof(Vec2)});
    };
    const SDL_AudioSpec format{.freq = kSampleRate,
                               .format = AUDIO_F32SYS,
                               .channels = 2,
                               .samples = kDeviceBufferSamples,
                               .callback = fill,
                               .userdata = &*mixer};
    // `quiet` lives to the end of this statement, so opening the device is covered too, and the
    // terminal is back before the warning below.
    if (const QuietTerminal quiet; SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        mixer->device = SDL_OpenAudioDevice(nullptr, 0, &format, nullptr, 0);
    }
    if (!mixer->device) return Log::Warning("No sound device, so the game runs silently: {}", SDL_GetError());
    mixer->isOpen = true;
    // SDL opens a device paused; this starts the callbacks.
    SDL_PauseAudioDevice(mixer->device, 0);
}

void OpenWithoutDevice() {
    mixer->isOpen = true;
}

void Add(std::shared_ptr<Voice> voice) {
    if (!mixer->isOpen) return;
    // The node, with its decoder, is built before the lock is taken, which keeps the locked part
    // short.
    std::list<Playback> arrival;
    arrival.emplace_back(std::move(voice));
    const std::scoped_lock lock(mixer->arrivalsMutex);
    mixer->arrivals.splice(mixer->arrivals.end(), arrival);
}

void Mix(std::span<Vec2> samples) {
    mixer->Mix(samples);
}

}  // namespace Tandrel::AudioMixer
