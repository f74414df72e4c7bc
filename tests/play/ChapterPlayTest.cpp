/*
 * Plays one scripted chapter from its first line to its end in three ways: with a check at nearly
 * every step, with taps on every frame, and with a trip home after each new line. All three take
 * the same paid options, so each must end 25 gems down. TapAnything picks the next tap from what
 * is on the screen, and TapUntil repeats it until a condition holds. Each test runs for both kinds
 * of book.
 */
#include "core/app/ScreenIndex.h"
#include "engine/io/Preferences.h"
#include "support/ChapterTest.h"

namespace Tandrel {
namespace {

using testing::ElementsAre;

constexpr std::string_view kWholeChapter = R"(
    Narrator    | It rains.!AreaTop!
    @story      | asks
    Anna        | *L*Hello, @Player. | happy
    Player      | *R*$"Who is "she"?"
    @dialog box | shakes strongly
    Ben         | *SL*<b>Boo!</b>
    @dialog box | sets to top
    Narrator    | What now?!CHOICE!
    @choice     | creates door1 9000 Buy the house
    @choice     | creates door2 15 Knock
    @choice     | creates door3 0 Leave
    @choice     | shows
    @Choice     | door1
    @story      | jumps to after
    @Choice     | door2
    @flag       | knocked
    Anna        | *ML*Come in.
    @story      | jumps to after
    @Choice     | door3
    Anna        | Bye.
    @tag        | after
    @story      | jumps if knocked inside
    Narrator    | You are outside.
    @tag        | inside
    Ben         | *MR*Tea?!CHOICE Narrator!
    @choice     | creates tea1 0 Yes
    @choice     | shows
    @Choice     | tea1
    @phone call | from unknown
    Ben         | It's me.
    @phone call | ends
    @messenger  | texts Anna Lind
    Anna        | Still up, @Player?
    @hold       | 1
    @choice     | creates reply1 10 For you
    @choice     | creates reply2 0 No
    @choice     | shows
    @Choice     | reply1
    Player      | For you, yes.
    @story      | jumps to night
    @Choice     | reply2
    Player      | Asleep.
    @tag        | night
    Narrator    | The screen dims.
    @messenger  | ends
    Narrator    | Dawn.
    @story      | ends
)";

class WholeChapterTest : public BothKindsTest {
protected:
    /// Taps whatever moves the story on, taking the paid way where the reader can afford it.
    void TapAnything() {
        // Options come before the other buttons. The text on the screen tells which choice is
        // open, and "Yes" is left for the one that has neither paid answer.
        if (CanTap("buyBtn") || CanTap("choiceBtn")) {
            return Choose(SeesText("Knock") ? "Knock" : SeesText("For you") ? "For you" : "Yes");
        }
        // At most one of these is tapped in a call, the first that can be.
        for (const char* target :
             {"confirmNameBtn", "m_answerButton", "m_inputfieldButton", "nextPlotBtn", "m_proceedButton"}) {
            if (CanTap(target)) return Game().Tap(target);
        }
    }

    void TapUntil(const std::function<bool()>& condition) {
        // The condition is tested before the tap as well, so that no tap goes past the place that
        // was waited for.
        const auto tapUnlessThere = [&] {
            if (condition()) return true;
            TapAnything();
            return condition();
        };
        StepUntil(tapUnlessThere, "the story to get there");
    }
};

TEST_P(WholeChapterTest, IsPlayedByTapsToItsEnd) {
    Play(kWholeChapter, GetParam());
    const int gems = Gems();
    Read("It rains.");
    Tap("m_inputfield");
    Game().Type("Isaline");
    Tap("confirmNameBtn");
    AwaitLine("Hello, Isaline.");
    EXPECT_EQ(TextOf("m_actorNameLabel"), "Anna");
    Tap("nextPlotBtn");
    // The dollar sign makes the line a thought, and the quotation marks of the script are not
    // shown.
    AwaitLine("Who is she?");
    EXPECT_EQ(TextOf("m_actorNameLabel"), "Isaline");
    EXPECT_TRUE(Sees("m_think"));
    Tap("nextPlotBtn");
    Read("<b>Boo!</b>");
    Read("What now?");

    Choose("Buy the house");
    DismissRefusal();
    EXPECT_EQ(Gems(), gems);
    // A refused payment must leave no trace of the choice, and the question must stay open for
    // another answer.
    EXPECT_FALSE(Preferences::HasKey(m_book.id + "/Choice_door1"));
    EXPECT_TRUE(SeesText("What now?"));
    Choose("Knock");
    Read("Come in.");
    EXPECT_EQ(Gems(), gems - 15);
    AwaitLine("Tea?");
    EXPECT_FALSE(Sees("bg_nowTag"));
    Tap("nextPlotBtn");
    Choose("Yes");

    Tap("m_answerButton");
    EXPECT_EQ(TextOf("m_targetName"), "Unknown Number");
    Read("It's me.");
    StepUntil([&] { return SeesText("Still up, Isaline?"); }, "the message");
    EXPECT_EQ(TextOf("m_targetNameLabel"), "Anna Lind");
    TapUntil([&] { return SeesText("For you, yes."); });
    // 15 for the door and 10 for the answer in the chat.
    EXPECT_EQ(Gems(), gems - 25);
    TapUntil([&] { return CanTap("continueBtn"); });

    EXPECT_EQ(TextOf("titleText"), "Chapter Completed");
    // Each also accepts an empty list, so this limits what may fail without asking that anything
    // did.
    EXPECT_THAT(Exceptions(), testing::Each("The account's reply has the status 409"))
        << "Only the refused payment may fail";
}

TEST_P(WholeChapterTest, AReaderWhoTapsAllTheTimeSkipsNoLineAndPaysOnce) {
    Play(kWholeChapter, GetParam());
    const int gems = Gems();
    const auto hammer = [&] {
        TapAnything();
        // On the paid option, the chat's paid answer, and the middle of the screen.
        if (Line() == 11 && WasLogged("[Plot 11]")) Game().TapAt({540, 1700});
        if (Line() != 1) Game().TapAt({540, 700});
        return CanTap("continueBtn");
    };
    StepUntil(hammer, "the end");

    EXPECT_THAT(ExecutedLines(), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15, 16, 17, 21, 24, 25, 26, 28, 29,
                                             30, 31, 32, 33, 34, 35, 36, 38, 39, 43, 44, 45, 46));
    EXPECT_EQ(Gems(), gems - 25);
}

TEST_P(WholeChapterTest, IsFinishedByAReaderWhoLeavesAtEveryLine) {
    Play(kWholeChapter, GetParam(), 2);
    const int gems = Gems();
    // Each round must get past the furthest line so far before it leaves, so the loop moves on
    // until the chapter is over. After coming back, the story may resume earlier, and is tapped on
    // to that line again.
    for (int furthest = 0; !CanTap("continueBtn");) {
        TapUntil([&] { return Line() > furthest; });
        furthest = Line();
        Tap("settingsBtn");
        Tap("backToHomeBtn");
        AwaitScreen(App::kHomeScreen);
        OpenChapter(2);
        AwaitScreen(App::kChapterScreen);
        TapUntil([&] { return Line() >= furthest; });
        StepSeconds(0.3);
    }

    EXPECT_EQ(Gems(), gems - 25);
    // These lines lie behind the options that were not taken. Running one would mean that a choice
    // was lost or changed by leaving.
    EXPECT_THAT(ExecutedLines(), testing::Each(testing::Not(testing::AnyOf(13, 19, 41))));
}

INSTANTIATE_TEST_SUITE_P(Story, WholeChapterTest, BothKinds(), testing::PrintToStringParamName());

}  // namespace
}  // namespace Tandrel
