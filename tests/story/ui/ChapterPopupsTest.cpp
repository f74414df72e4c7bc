/*
 * Follows the reader through the windows around a chapter: the settings with their sound switches
 * and writer's note, the way home, and the end that leads to the next chapter. Each test plays a
 * short script, taps its way out and then compares preferences, reported events or exceptions with
 * the screen it has reached.
 */
#include <nlohmann/json.hpp>

#include "core/app/AudioManager.h"
#include "core/app/PreferenceKeys.h"
#include "core/app/ScreenIndex.h"
#include "core/app/SystemController.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "support/ChapterTest.h"

namespace Tandrel {
namespace {

using testing::HasSubstr;
using testing::Not;

class ChapterPopupsTest : public ChapterTest {
protected:
    // Taking the events empties the list, so a later call holds only what was reported since. That
    // is how the resumed chapter can be shown to report no second start.
    std::string TakeEvents() { return nlohmann::json(Game().TakeEvents()).dump(); }
};

TEST_F(ChapterPopupsTest, TheSettingsSwitchTheSoundShowTheWritersNoteAndLeadHome) {
    Play("Narrator | 0 \n Narrator | 1", BookKind::Served, 2);
    Read("0");
    Tap("settingsBtn");
    Tap("disableMusicBtn");
    Tap("disableSoundBtn");
    Tap("enableSoundBtn");
    EXPECT_TRUE(Sees("enableMusicBtn") && !Sees("disableMusicBtn"));
    EXPECT_FALSE(*App::AudioManager::isBGMOn);
    // The default of -1 tells a switch that was never saved from one saved as 0.
    EXPECT_EQ(Preferences::GetInt("EnableMusic", -1), 0);
    EXPECT_EQ(Preferences::GetInt("EnableSound", -1), 1);

    Tap("writerNoteBtn");
    EXPECT_TRUE(SeesText("A book for a test.") && SeesText("A. Tester"));
    Tap("closeNoteBtn");
    Tap("settingsBtn");
    // Set by hand so that leaving early can be seen to clear it; a finished chapter sets it, as
    // the next test shows.
    App::SystemController::instance->ShowBackHomeBookDetails = true;
    Tap("backToHomeBtn");
    EXPECT_FALSE(App::SystemController::instance->ShowBackHomeBookDetails);
    AwaitScreen(App::kHomeScreen);
    EXPECT_EQ(Preferences::GetInt(App::Keys::PlotOfChapter(m_book.id, 2)), 1);
    EXPECT_THAT(TakeEvents(), HasSubstr("Fixture Chapter 2 Start"));

    OpenChapter(2);
    AwaitLine("0");
    EXPECT_THAT(TakeEvents(), Not(HasSubstr("Chapter 2 Start"))) << "A resumed chapter is not reported again";
    Tap("settingsBtn");
    EXPECT_TRUE(Sees("enableMusicBtn"));
}

TEST_F(ChapterPopupsTest, TheEndIsReportedAndLeadsToTheNextChapterWhileThereIsOne) {
    Preferences::SetInt("FirstShowRateUs", 1);
    Play("@choice | creates bake1 15 Stay \n @choice | shows \n @Choice | bake1 \n @story | ends", BookKind::BuiltIn,
         2);
    Choose("Stay");
    Tap("continueBtn");
    EXPECT_TRUE(App::SystemController::instance->ShowBackHomeBookDetails);
    Step(2);
    const std::string events = TakeEvents();
    // The option bake1 is reported as choice 1 of bake. In chapter 3 the same option is already
    // bought, so its cost is 0 instead of 15.
    EXPECT_THAT(events, HasSubstr(R"("bake":"Choice: 1 , cost: 15")"));
    EXPECT_THAT(events, HasSubstr("Offline2 Chapter 2 Complete"));
    Tap("adClose");
    AwaitScreen(App::kHomeScreen);
    EXPECT_EQ(Preferences::GetInt(App::Keys::ChapterIndex(m_book.id)), 3);

    Tap("closeOtherGamesBtn");
    Tap("claimBtn");
    OpenChapter(3);
    Choose("Stay");
    StepUntil([&] { return SeesText("Book Completed"); }, "the end");
    EXPECT_FALSE(App::SystemController::instance->ShowBackHomeBookDetails);
    EXPECT_THAT(TakeEvents(), HasSubstr("Choice: 1 , cost: 0"));
}

TEST_F(ChapterPopupsTest, AChapterCanBeLeftWhenTheSettingsNameOnlyTheFirstInterstitial) {
    constexpr std::string_view kSettings = "settings/Settings.json";
    auto settings = nlohmann::json::parse(Files::Read(Resources::PathOf(kSettings)).value());
    // Removes the second id, at index 1. The changed settings are packaged before Play, and their
    // folder must outlive both chapters.
    settings["interstitialAdUnitIds"].erase(1);
    const TemporaryFolder resources;
    Package(kSettings, settings.dump(), resources.Path());
    Play("Narrator | Nearly there. \n @story | ends");

    Read("Nearly there.");
    Tap("continueBtn");
    Tap("exitBtn");
    AwaitScreen(App::kHomeScreen);
    OpenChapter(2);
    Read("Nearly there.");
    Tap("continueBtn");
    AwaitScreen(App::kHomeScreen);
    EXPECT_EQ(Preferences::GetInt(App::Keys::ChapterIndex(m_book.id)), 3);
    EXPECT_THAT(Exceptions(), testing::IsEmpty());
}

}  // namespace
}  // namespace Tandrel
