/*
 * Checks what surrounds the figures: backgrounds, effects, props, music, sounds and icons. Most
 * tests play a script on both kinds of book, stop at spoken lines and compare what is seen, heard
 * or stored there. A table of faulty lines must be logged and passed over without changing the
 * stage. Further tests restart the game to see the stage rebuilt from what was saved, or load the
 * home screen while a line is still at work to see that nothing of the chapter lives on.
 */
#include "core/app/AudioManager.h"
#include "core/app/ScreenIndex.h"
#include "engine/audio/AudioSource.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/Screens.h"
#include "story/handlers/IconHandler.h"
#include "support/StageTest.h"

namespace Tandrel {
namespace {

using testing::IsEmpty;

// Prop and effect pictures sit on children of the same name, so the parent has to be part of the
// path.
constexpr std::string_view kProp = "Prop/m_spriteRenderer";
constexpr std::string_view kEffect = "Effects/m_spriteRenderer";

class SceneryTest : public BothStagesTest {
protected:
    // What a chapter saves is kept under the book's id followed by a suffix, so books do not share
    // it.
    std::string Stored(const std::string& suffix) const { return Preferences::GetString(m_book.id + suffix); }
};

TEST_P(SceneryTest, PicturesComeAndGo) {
    Play(R"(
        @BG          | Fades in office
        @vfx         | shows dream
        @particlevfx | Plays RAIN
        @tag         | pastTheOpening
        @bg          | fades in cafe
        Anna         | In the cafe.
        @bg          | fades out
        @hold        | 1
        @bg          | fades in cafe
        @vfx         | hides
        @particlevfx | stops rain
        Anna         | Back again.
        @vfx         | fades in fireworks
        Narrator     | Bang.
        @vfx         | fades out
        @req         | fades in key
        @req         | fades in rose
        @req         | fades out
        Narrator     | Nothing.
    )",
         GetParam());

    At("In the cafe.", [&] {
        EXPECT_EQ(PictureOn("backgroundImage"), "cafe");
        EXPECT_EQ(PictureOn("effectBG"), "dream");
        EXPECT_GT(OnStage<ParticleSystem>("rain")->ParticleCount(), 0);
        // The opening background stays stored even though the cafe has replaced it on the stage.
        EXPECT_EQ(Stored("/StartStoryBG"), "office");
    });
    StepUntil([&] { return Line() == 7; }, "the fade-out");
    EXPECT_FALSE(Sees("Anna"));
    EXPECT_EQ(PictureOn("backgroundImage"), "");
    At("Back again.", [&] {
        EXPECT_EQ(PictureOn("backgroundImage"), "cafe");
        EXPECT_EQ(PictureOn("effectBG"), "");
        EXPECT_EQ(Stored("/StoryVFX"), "");
        // Counts living particles, so it is not enough that the rain makes no new ones.
        EXPECT_EQ(OnStage<ParticleSystem>("rain")->ParticleCount(), 0);
    });
    At("Bang.", [&] { EXPECT_EQ(PictureOn(kEffect), "fireworks"); });

    // Five seconds without a tap bring the story past the effect's fade-out to the first prop, and
    // the key must still be up: a prop waits for the player.
    StepSeconds(5);
    EXPECT_EQ(PictureOn(kEffect), "");
    EXPECT_EQ(PictureOn(kProp), "key");
    Tap("m_boxCollider2D");
    // The second prop is tapped while it fades in.
    Tap("m_boxCollider2D");
    AwaitLine("Nothing.");
    EXPECT_EQ(PictureOn(kProp), "");
    EXPECT_EQ(ExecutedLines(), LinesUpTo(18));
}

TEST_P(SceneryTest, WhatIsPlayedCanBeHeard) {
    // A comma separates lines that run one after the other before the check, and ONE and TWO stand
    // for two tracks. What a case leaves playing carries over, so "stops" has something to stop
    // only because the case before it plays ONE. "fades In TWO" is expected to stay silent, as the
    // capital letter keeps it from being understood.
    const std::pair<std::string, std::string> cases[] = {
        {"plays ONE", "ONE"},    {"stops", ""},
        {"plays ONE", "ONE"},    {"fades out", ""},
        {"plays ONE", "ONE"},    {"fades out,plays TWO", "TWO"},
        {"fades in ONE", "ONE"}, {"fades in TWO,stops", ""},
        {"fades In TWO", ""},    {"plays ONE,fades in TWO,plays ONE", "ONE"}};
    const auto named = [](const std::string& text, const char* one, const char* two) {
        return ReplaceAll(ReplaceAll(text, "ONE", one), "TWO", two);
    };
    std::string script;
    for (const auto& [lines, heard] : cases) {
        for (const std::string& line : Split(lines, ',')) {
            // Each line is written once for music and once for sound, with a track of its own
            // kind. The last case thus makes six commands before its spoken line.
            script += "@bgm|" + named(line, "waltz", "tender") + "\n@sfx|" + named(line, "waves", "applause") + "\n";
        }
        // The case's own text is spoken, which lets the loop below find it. Some texts occur more
        // than once, but never twice in a row, so waiting for the next cannot stop at the one
        // before.
        script += "Narrator|" + lines + "\n";
    }
    Play(script + "@sfx|plays applause\nNarrator|Hush.", GetParam());

    for (const auto& each : cases) {
        AwaitLine(each.first);
        // Lets some time pass before listening, so that a fade has moved on from its first frame.
        StepSeconds(0.5);
        At(each.first, [&] {
            EXPECT_EQ(Music(), named(each.second, "waltz", "tender")) << each.first;
            EXPECT_EQ(Sound(), named(each.second, "waves", "applause")) << each.first;
            // The last case is recognised by its address, which works because the loop takes
            // references. Sound is switched off before the story goes on to the applause, so that
            // sound must not be heard at "Hush."
            if (&each == std::prev(std::end(cases))) App::AudioManager::instance->ToggleSFX(false);
        });
    }
    AwaitLine("Hush.");
    EXPECT_NE(Sound(), "applause");
}

TEST_P(SceneryTest, MusicThatCannotBeLoadedSilencesWhatWasPlaying) {
    Play(
        "@bgm | plays waltz \n Narrator | Waltz. \n @bgm | plays nothing \n Narrator | Hush. \n @bgm | plays waltz \n "
        "Narrator | Waltz again.",
        GetParam());
    At("Waltz.", [] { EXPECT_EQ(Music(), "waltz"); });
    At("Hush.", [&] {
        EXPECT_EQ(Music(), "");
        // The name is saved although its track could not be loaded.
        EXPECT_EQ(Stored("/StoryBGM"), "nothing") << "nor is the waltz back on resuming";
        // Index 2 is the line that names the track which cannot be loaded.
        EXPECT_TRUE(WasLogged("Plot[2]: "));
    });
    At("Waltz again.", [] { EXPECT_EQ(Music(), "waltz"); });
}

TEST_P(SceneryTest, AFaultyLineIsLoggedAndPassedOver) {
    // Sets a stage that the faulty lines could spoil. The comparison at the end expects just this
    // cafe, key and waltz.
    constexpr std::string_view kSetting = R"(
        @bg  | fades in cafe
        @bgm | plays waltz
        @req | fades in key
        Anna | Before.
    )";
    // Each line here must log something of its own, since the test looks for an entry for every
    // index. A line that is valid does not belong in this list.
    constexpr std::string_view kFaults = R"(
        @bg      | fades
        @bg      | dissolves to office
        @bg      | fades in nowhere
        @bgm     | fades
        @bgm     | fades in nothing
        @sfx     | plays nothing
        @sfx     | fades
        @vfx     | shows nothing
        @vfx     | fades away
        @req     | fades in nothing
        @req     | fades
        @req     | spins
        @icon    | nobody
        @tips    | first Tap.
        @camera  | pans
        @camera  | pans to cg
        @camera  | shakes for some seconds
        @camera  | zooms in -1 seconds to top
        @bg      | changes
        @clothes | creates gown /Gown 2 0 No remark
        @hair    | creates bob /Hair two 0 Bob&Short.
        @hair    | shows
        {"Type": "command", "Actor": "@prologue"}
    )";
    Play(std::string(kSetting) + std::string(kFaults) + "Anna | After.", GetParam());
    // The prop holds the story until it is tapped. The tap does not take it away, so the key is
    // still on view at the end.
    Tap("m_boxCollider2D");
    StepSeconds(1.5);
    Read("Before.");
    // The number of lines in kSetting, as lines count from 0. It has to follow when a line is
    // added there.
    const int firstFault = 4;
    AwaitLine("After.");

    EXPECT_EQ(ExecutedLines(), LinesUpTo(Line()));
    // The story now stands at "After.", index 27, so this covers the 23 faulty lines from 4 to 26.
    for (int line = firstFault; line < Line(); ++line) EXPECT_TRUE(WasLogged(fmt::format("Plot[{}]: ", line))) << line;
    EXPECT_EQ(PictureOn("backgroundImage") + " " + PictureOn(kProp) + " " + Music(), "cafe key waltz");
    EXPECT_TRUE(Figure("Anna")->IsShown());
    EXPECT_EQ(CameraPosition(), Vec2());
    EXPECT_THAT(Exceptions(), IsEmpty());
}

TEST_P(SceneryTest, TheStageIsBackAfterARestart) {
    Play(R"(
        @bg        | fades in cafe
        @bgm       | fades in waltz
        @vfx       | shows memory
        @icon      | icon_player
        @icon      | icon_zuri
        @skincolor | creates skin /Skin 3 0 Tan&Warm.
        @skincolor | shows
        @SkinColor | skin
        @hair      | creates hair /Hair 2 0 Curls&Wild.
        @hair      | shows
        @Hair      | hair
        @clothes   | creates gown /Gown 4 15 Gown&Grand.
        @clothes   | shows
        @Clothes   | gown
        @userplayerskin | Ben
        Player     | Ready.
        Player     | Still ready.
        Ben        | So am I.
    )",
         GetParam(), 2);
    // Skin, hair and clothes are three offers in a row, each taken with one tap.
    for (int pick = 0; pick < 3; ++pick) Tap("buyBtn");
    Read("Ready.");
    AwaitLine("Still ready.");

    Restart();
    OpenChapter(2);
    // The story had reached "Still ready." before the restart, but a resumed chapter begins again
    // at the line read last.
    AwaitLine("Ready.");
    StepSeconds(1);
    EXPECT_EQ(PictureOn("backgroundImage") + " " + PictureOn("effectBG") + " " + Music(), "cafe memory waltz");
    EXPECT_EQ(LookOf("Player"), "BODY3 hair2 clothes4");
    // Ben wears the player's skin and hair through @userplayerskin. His clothes are not part of
    // that, so only the start of his look is compared.
    EXPECT_THAT(LookOf("Ben"), testing::StartsWith("BODY3 hair2"));
    // Being dressed again must not bring him on; he has not spoken yet.
    EXPECT_FALSE(Figure("Ben")->IsShown());
    // The two icons are kept apart: the second command replaced the general one and left the
    // player's alone.
    EXPECT_EQ(Story::IconHandler::Instance()->icon->Name(), "icon_zuri");
    EXPECT_EQ(Story::IconHandler::Instance()->icon_player->Name(), "icon_player");
}

using ResumedMusicTest = StageTest;

// The music is switched off between two lines, so the switch has to survive the restart along with
// the track.
TEST_F(ResumedMusicTest, TheMusicOfAResumedChapterKeepsTheLevelOfTheStageAndTheSwitch) {
    Play("@bgm | plays waltz \n Narrator | One. \n Narrator | Two. \n Narrator | Three.", BookKind::Served, 2);
    Read("One.");
    Tap("settingsBtn");
    Tap("disableMusicBtn");
    Tap("closeSettingsBtn");
    Read("Two.");
    AwaitLine("Three.");

    Restart();
    OpenChapter(2);
    // Waits only until the screen is there, so that the level can be changed before the story
    // resumes its music.
    StepUntil([] { return Screens::ActiveIndex() == App::kChapterScreen; }, "the chapter screen");
    const Ref<AudioSource> music = OnStage<AudioSource>("Music/m_camAudioSource");
    music->SetVolume(0.5f);
    AwaitLine("Two.");
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(music->clip->Name(), "waltz");
    EXPECT_EQ(music->Volume(), 0.5f);
    // The switch acts on the mixer group and not on the source, which is why the source still
    // plays at 0.5 while the group is turned down.
    EXPECT_LE(AudioMixer::Volume(MixerGroup::Music), -80) << "switched off";
}

TEST_P(SceneryTest, TheChapterCanBeLeftInTheMiddleOfAnyLine) {
    const std::string lines[] = {"@bg|fades out",
                                 "@vfx|fades in fireworks",
                                 "@req|fades out",
                                 "@Ben|enters",
                                 "Ben|Hello.",
                                 "@comicbox|Ben Hi",
                                 "@camera|pans across",
                                 "@camera|shakes",
                                 "@camera|pans to cg ended",
                                 "@camera|zooms back"};
    std::string script = "Anna|Hello.\n@stylejumper|way\n";
    // Gives each line a tag of its own, so that one book serves for every case.
    for (std::size_t i = 0; i < std::size(lines); ++i)
        script += fmt::format("@tag|way-{}\n{}\nAnna|Bye.\n", i, lines[i]);
    WriteBook(script, GetParam());

    for (int way = 0; way < std::ssize(lines); ++way) {
        SCOPED_TRACE(lines[way]);
        // The saved number completes the tag that @stylejumper goes to: with 3 the story jumps to
        // "way-3" and runs "@Ben|enters".
        Preferences::SetInt(m_book.id + "_StyleSave_way", way);
        OpenChapter();
        Read("Hello.");
        // Leaves straight after the tap on the first line, with no wait for the story, so the line
        // under test is not given time to finish.
        Screens::Load(App::kHomeScreen);
        // Gives work that is still pending two seconds to run into the missing chapter, so that an
        // exception would be recorded before the checks.
        StepSeconds(2);
        EXPECT_FALSE(Story::StoryHandler::Existing());
        EXPECT_FALSE(World::Find<SkeletonAnimation>(true));
        EXPECT_THAT(Exceptions(), IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Books, SceneryTest, BothKinds(), testing::PrintToStringParamName());

}  // namespace
}  // namespace Tandrel
