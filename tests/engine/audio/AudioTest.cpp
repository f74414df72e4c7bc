/*
 * Plays a sound and checks it by the game's clock and by the mixed samples, with no sound device.
 * The first test just steps time, while the volume test pulls the mix itself through Peak.
 */
#include "engine/audio/AudioSource.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "support/EngineTest.h"

namespace Tandrel {
namespace {

class Audio : public EngineTest {
protected:
    /// The loudest sample of the next quarter of a second.
    static float Peak() {
        // Mixing moves the playback on, so two calls in a row hear different stretches of a sound.
        // The first of the two channels stands for both.
        std::vector<Vec2> samples(AudioMixer::kSampleRate / 4);
        AudioMixer::Mix(samples);
        float peak = 0;
        for (const Vec2 sample : samples) peak = std::max(peak, std::abs(sample.x));
        return peak;
    }

    Ref<AudioSource> m_source =
        Show(R"(<Object><AudioSource clip="audio/ring" group="effects"/></Object>)")->GetComponent<AudioSource>();
};

TEST_F(Audio, PlayingFollowsTheClockWithoutADevice) {
    m_source->Play();
    // This ends 0.05 s before the end of the clip, and the 0.1 s after it lead 0.05 s past the
    // end.
    StepSeconds(m_source->clip->Length() - 0.05);
    EXPECT_TRUE(m_source->IsPlaying());
    StepSeconds(0.1);
    EXPECT_FALSE(m_source->IsPlaying());

    m_source->loop = true;
    m_source->Play();
    StepSeconds(m_source->clip->Length() + 1);
    EXPECT_TRUE(m_source->IsPlaying());
    m_source->SetActive(false);
    EXPECT_FALSE(m_source->IsPlaying());
}

TEST_F(Audio, AGroupsVolumeIsInDecibelsAndLeavesTheOtherGroupAlone) {
    AudioMixer::OpenWithoutDevice();
    const auto peakOfAFreshStart = [this] {
        m_source->Play();
        const float peak = Peak();
        m_source->Stop();
        // Mixes away what may be left of the stopped sound, so that it does not get into the next
        // measurement.
        Peak();
        return peak;
    };
    AudioMixer::SetVolume(MixerGroup::Music, -144);
    const float full = peakOfAFreshStart();
    // Without this check a silent mix would pass the last one, as 0 is near 0 / 10.
    EXPECT_GT(full, 0.01f);
    EXPECT_EQ(Peak(), 0);

    // -20 dB is a factor of 10^(-20 / 20) = 0.1; the result may be off by a tenth of that.
    AudioMixer::SetVolume(MixerGroup::Effects, -20);
    EXPECT_NEAR(peakOfAFreshStart(), full / 10, full / 100);
}

TEST_F(Audio, ABrokenSoundIsAnErrorThatNamesItsFile) {
    // The text starts as an Ogg file does and then breaks off. The sound is asked for without its
    // ending, yet the message has to name the file with it.
    Files::WriteWhole(m_dataFolder.Path() / "noise.ogg", "OggS but nothing more");
    Resources::SetFolder(m_dataFolder.Path());
    EXPECT_THAT([] { Resources::Load<AudioClip>("noise"); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("noise.ogg")));
}

}  // namespace
}  // namespace Tandrel
