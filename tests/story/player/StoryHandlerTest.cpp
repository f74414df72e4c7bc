/*
 * Plays short scripts through the running game and checks which lines the story executes, in what
 * order, and what it does when a command, a spoken line or the start of a chapter fails. A test
 * plays a script, reads or taps through it, then compares the executed line indexes, the log or
 * the exceptions. Preferences that steer a start are written before the chapter opens, since it
 * takes its starting line and picked styles from them.
 */
#include "core/app/PreferenceKeys.h"
#include "core/app/ScreenIndex.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/Screens.h"
#include "story/handlers/BackgroundHandler.h"
#include "story/handlers/CharactersHandler.h"
#include "story/handlers/DebugWindow.h"
#include "story/player/StoryHandler.h"
#include "story/ui/UIDebugWindow.h"
#include "support/ChapterTest.h"
#include "support/Interceptor.h"

namespace Tandrel::Story {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class StoryHandlerTest : public ChapterTest {
protected:
    using ChapterTest::ChapterTest;

    std::string SavedLineKey(int chapter) const { return App::Keys::PlotOfChapter(m_book.id, chapter); }
};

TEST_F(StoryHandlerTest, JumpsFollowFlagsAndPickedStyles) {
    Preferences::SetInt(m_book.id + "_StyleSave_gala", 2);
    Play(R"(
        @flag        | met
        @flag        | gone
        @clearflag   | gone
        @story       | jumps if gone wrong
        @story       | jumps if Met wrong
        @STORY       | Jumps if met KNOWN
        @tag         | wrong
        Narrator     | Wrong.
        @tag         | known
        {"Type": "", "Actor": "Narrator", "Line": "Never shown."}
        @story       | jumps if met wrong
        @stylejumper | gala
        @tag         | gala-1
        Narrator     | Wrong.
        @tag         | gala-2
        @stylejumper | unpicked
        @tag         | unpicked-1
        Narrator     | Right.
    )");
    AwaitLine("Right.");
    EXPECT_THAT(ExecutedLines(), ElementsAre(0, 1, 2, 3, 4, 5, 10, 11, 15, 17));
}

TEST_F(StoryHandlerTest, AFaultyCommandKeepsTheStoryOnItsLine) {
    Play(R"(
        Narrator     | Ready.
        @story       | jumps to nowhere
        @story       | jumps To somewhere
        @hold        | 1.5
        @choice      | creates a1 many Words
        @stylejumper | nothing
        @phone call  | dials Ben soon
        @tag         | somewhere
        Narrator     | Too far.
    )");
    for (int line = 1; line <= 6; ++line) {
        StoryHandler::Existing()->JumpTo(line);
        StepSeconds(2);
        EXPECT_EQ(Line(), line);
    }
    EXPECT_EQ(Exceptions().size(), 5);
}

TEST_F(StoryHandlerTest, ASpokenLineThatLacksAFieldIsListedAndSkipped) {
    Play(R"(
        {"Type": "dialog", "Line": "Who says this?"}
        {"Type": "dialog", "Actor": "Narrator"}
        Narrator | Still here.
    )");
    AwaitLine("Still here.");
    EXPECT_TRUE(WasLogged("Skip plot [0]. Caused by: "));
    EXPECT_TRUE(WasLogged("Skip plot [1]. Caused by: "));
    const auto& faults = DebugWindow::Existing()->Faults();
    // A line without its Actor is listed by its words. The one without its Line is only logged,
    // which is why a single entry is expected.
    EXPECT_THAT(faults, ElementsAre("Plot[0]: Actor or Line is missing.\n"
                                    "<color=yellow><size=32>MISSING: Who says this?</size></color>"));

    const auto list = World::Find<UIDebugWindow>(true);
    bool isConfirmed = false;
    list->onClicked.Add([&] { isConfirmed = true; });
    list->Set(faults);
    Tap("m_button");
    EXPECT_TRUE(SeesText("MISSING: Who says this?"));
    EXPECT_TRUE(isConfirmed);
}

TEST_F(StoryHandlerTest, ALongRunOfLinesIsExecutedInOrderAndEndsOnItsLastLineOnce) {
    constexpr int kLines = 5000;
    std::string rows;
    for (int line = 0; line < kLines; ++line) rows += "@flag | again\n";
    Play(rows);
    Step(10);

    const std::vector<int> lines = ExecutedLines();
    ASSERT_EQ(lines.size(), kLines);
    EXPECT_TRUE(std::ranges::is_sorted(lines));
    EXPECT_TRUE(WasLogged("Plot[4999]: the script has no further line"));
}

// If a run of lines never gave the frame back, this test would hang rather than fail.
TEST_F(StoryHandlerTest, AnEndlessLoopLeavesTheScreenResponsive) {
    Play("@tag | top \n @story | jumps to top");
    Tap("settingsBtn");
    Step();
    EXPECT_TRUE(CanTap("backToHomeBtn"));
}

TEST_F(StoryHandlerTest, ASpokenLastLineIsShownAgain) {
    Play("Narrator | Only me.");
    Read("Only me.");
    AwaitLine("Only me.");
    EXPECT_THAT(ExecutedLines(), ElementsAre(0, 0));
}

TEST_F(StoryHandlerTest, QuittingAndStartingAgainResumesNearTheLine) {
    Play("Narrator | 0 \n Narrator | 1 \n Narrator | 2 \n Narrator | 3 \n @story | ends", BookKind::Served, 2);
    for (const char* text : {"0", "1", "2"}) Read(text);
    Restart();
    EXPECT_EQ(Preferences::GetInt(SavedLineKey(2)), 3);
    OpenChapter(2);
    AwaitLine("2");
}

TEST_F(StoryHandlerTest, AChatThatHasAlreadyEndedIsPassed) {
    // One step back from 4 would be the end of a chat that is not open, so the story has to start
    // on 4 itself.
    Preferences::SetInt(SavedLineKey(2), 4);
    Play("Narrator | 0 \n @messenger | texts Ben \n Ben | Hi \n @messenger | ends \n Narrator | After.",
         BookKind::Served, 2);
    AwaitLine("After.");
    EXPECT_THAT(ExecutedLines(), ElementsAre(4));
    EXPECT_FALSE(WasLogged("there is no messenger scene to end"));
}

TEST_F(StoryHandlerTest, AssetsAreLoadedOnceByTheNameThatTheScriptGives) {
    Play("Narrator | Wait. \n @bg | fades in cafe \n @bg | fades out");
    const Ref<BackgroundHandler> backgrounds = BackgroundHandler::Existing();
    const auto cafe = backgrounds->Get("cafe");
    StepUntil([&] { return cafe.IsDone(); }, "the background");

    EXPECT_NE(cafe.Result()->asset, nullptr);
    EXPECT_EQ(backgrounds->Get("cafe").Result(), cafe.Result());
    // Names are matched with their capitals, and the last word of "fades out" is not taken for an
    // asset.
    EXPECT_EQ(backgrounds->Get("Cafe").Result(), nullptr);
    EXPECT_EQ(backgrounds->Get("out").Result(), nullptr);
}

class FailedStartTest : public StoryHandlerTest, public testing::WithParamInterface<const char*> {
protected:
    void FailToStart() {
        Preferences::SetInt(SavedLineKey(2), 2);
        WriteBook("Player | 0 \n Narrator | 1 \n Narrator | 2");
        OpenChapter(2);
        // Set after OpenChapter, so that the fault falls on what the chapter loads from then on.
        // It stays in force until Clear.
        m_requests.Fail(GetParam(), Fault::Refuse);
        AwaitScreen(App::kChapterScreen);
    }

    Interceptor m_requests{*Game().LocalServer()};
};

TEST_P(FailedStartTest, IsRetriedWithoutATicket) {
    FailToStart();
    const std::size_t spends = m_requests.Count("tickets?action=spend");
    Tap("retryStartBtn");
    // The fault is still set, so this first retry fails as well. The second comes after Clear,
    // which keeps the counts, and still no further ticket is spent.
    AwaitScreen(App::kChapterScreen);
    EXPECT_EQ(CharactersHandler::Instance()->playerCharacter, nullptr) << "She would keep the stand-in's figure";
    m_requests.Clear();
    Tap("retryStartBtn");
    AwaitLine("1");
    EXPECT_NE(CharactersHandler::Instance()->playerCharacter, nullptr);
    EXPECT_THAT(ExecutedLines(), ElementsAre(1));
    EXPECT_EQ(m_requests.Count("tickets?action=spend"), spends);
}

TEST_P(FailedStartTest, KeepsTheSavedLine) {
    FailToStart();
    // Pausing saves the current line, but here no line was ever played, so the saved 2 must not be
    // overwritten, neither now nor on leaving.
    Game().SetPaused(true);
    Game().SetPaused(false);
    Tap("leaveChapterBtn");
    AwaitScreen(App::kHomeScreen);
    EXPECT_EQ(Preferences::GetInt(SavedLineKey(2)), 2);
}

// The parameters hold a dot and a hyphen, which gtest does not accept in a test name, so the names
// are chosen by index.
INSTANTIATE_TEST_SUITE_P(Story, FailedStartTest, testing::Values(".json", "-cast"),
                         [](const auto& info) { return info.index == 0 ? "Script" : "Download"; });

TEST_F(StoryHandlerTest, AWaitThatOutlastsItsChapterMovesNoOtherAndMakesNoStoryPlayer) {
    Play("@story | asks \n Narrator | Next.");
    Tap("settingsBtn");
    Tap("backToHomeBtn");
    AwaitScreen(App::kHomeScreen);
    EXPECT_FALSE(StoryHandler::Existing());
    EXPECT_THAT(ExecutedLines(), ElementsAre(0));
    EXPECT_THAT(Exceptions(), IsEmpty());
}

class DebugControlsTest : public StoryHandlerTest {
protected:
    DebugControlsTest() : StoryHandlerTest({.isDebug = true}) {}
};

TEST_F(DebugControlsTest, SendTheNextAdvanceToALineOrToTheEnd) {
    Play("Narrator | 0 \n Narrator | 1 \n Narrator | 2 \n Narrator | 3 \n Narrator | 4");
    Tap("inputNum");
    Game().Type("2");
    Tap("m_JumpBtn");
    Read("0");
    Tap("m_skipBtn");
    Read("2");
    AwaitLine("4");
}

}  // namespace
}  // namespace Tandrel::Story
