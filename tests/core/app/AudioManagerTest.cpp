/*
 * Plays sounds through AudioManager in a launched app and lets time pass in fractions of a sound's
 * length. The second test reads the mixer's volumes, which follow switches kept in Preferences
 * across a restart.
 */
#include "core/app/AudioManager.h"
#include "engine/io/Preferences.h"
#include "support/ServicesTest.h"

namespace Tandrel::App {
namespace {

class AudioManagerTest : public ServicesTest {
protected:
    static AudioManager& Audio() { return *AudioManager::instance; }
};

TEST_F(AudioManagerTest, ASoundPlaysOnFromWhereItIsAndHomeMusicOutlastsAScreen) {
    Launch();
    const float length = Audio().GetDuration("adorable");
    Audio().Play("adorable");
    Audio().PlayHomePageBGM();
    // Two steps of 0.6 make 1.2 lengths. Had the second Play started the sound over, it would
    // still be playing at the last check.
    StepSeconds(length * 0.6);
    EXPECT_TRUE(Audio().IsPlaying("adorable"));
    Audio().Play("adorable");
    StepSeconds(length * 0.6);
    EXPECT_FALSE(Audio().IsPlaying("adorable"));

    GoToScreen(1);
    EXPECT_TRUE(Audio().IsPlaying("love"));
    Audio().StopHomePageBGM();
    EXPECT_FALSE(Audio().IsPlaying("love"));
    Audio().PlayHomePageBGM();
    EXPECT_TRUE(Audio().IsPlaying("love"));

    // Names are matched by case: "love" played above, "Love" is unknown.
    Audio().PlayOneShot("Love");
    EXPECT_TRUE(WasLogged("The sound: Love is not found, no sound will be played"));
}

TEST_F(AudioManagerTest, TheSwitchesSilenceTheirGroupsFromTheFirstFrame) {
    // Stored before Launch, so the music has to be silent from the start.
    Preferences::SetInt("isBgmOn", 2);
    Launch();
    EXPECT_EQ(AudioMixer::Volume(MixerGroup::Music), -144);
    EXPECT_EQ(AudioMixer::Volume(MixerGroup::Effects), 0);

    Audio().ToggleBGM(true);
    Audio().ToggleSFX(false);
    Restart();
    Launch();
    EXPECT_EQ(AudioMixer::Volume(MixerGroup::Music), 0);
    EXPECT_EQ(AudioMixer::Volume(MixerGroup::Effects), -144);
}

}  // namespace
}  // namespace Tandrel::App
