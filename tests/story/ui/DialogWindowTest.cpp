/*
 * Checks how a spoken line appears and how the windows around it react: letters fading in, taps
 * during the writing, markers in the text, the shaking box, the prompt for a name and phone calls.
 * The animated word is tested alone by stepping the engine, the rest by playing scripts.
 * DrawnAlphas draws the label into a list of its own and reads the fade from the vertices.
 */
#include "engine/graphics/DrawList.h"
#include "engine/io/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "story/ui/UICharDialogWindow.h"
#include "support/ChapterTest.h"
#include "support/EngineTest.h"

namespace Tandrel::Story {
namespace {

using testing::ElementsAre;

using AnimatedWordTest = EngineTest;

TEST_F(AnimatedWordTest, FadesInAfterItsDelayUnlessItIsDisposed) {
    // Colour parts are cut to the range 0 to 1, so 2, 0.5 and -1 become FF, 80 and 00. The last
    // two digits are the alpha, 00 before the fade.
    UIAnimatedWord first("é", 0.1f, 0, {2, 0.5f, -1, 1});
    UIAnimatedWord late("b", 0.1f, 0.5f, kWhite);
    UIAnimatedWord disposed("c", 0.1f, 0.05f, kWhite);
    disposed.Dispose();
    EXPECT_EQ(first.value, "<color=#FF800000>é</color>");

    // Five steps leave the 0.1 second fade unfinished and six complete it, so a step is about a
    // sixtieth of a second. The late word is due after 0.5 + 0.1 seconds, about step 36, which the
    // 30 further steps reach.
    Step(5);
    EXPECT_LT(first.alpha, 255);
    Step(1);
    EXPECT_EQ(first.alpha, 255);
    EXPECT_EQ(first.value, "<color=#FF8000FF>é</color>");
    EXPECT_EQ(late.alpha, 0);
    Step(30);
    EXPECT_EQ(late.alpha, 255);
    EXPECT_EQ(disposed.alpha, 0);
}

class DialogWindowTest : public ChapterTest {
protected:
    /// The alpha with which each letter of the written line is drawn now, leaving out those not drawn at all.
    std::vector<int> DrawnAlphas() {
        Text& label =
            *Game().FindTappable("nextPlotBtn")->object->Parent()->Find("m_dialogLabel")->GetComponent<Text>();
        const Vec2 size = label.GetComponent<RectTransform>()->Size();
        DrawList list;
        list.Reset({1080, 1920});
        label.Draw(list, {{}, size}, {{}, size});
        std::vector<int> alphas;
        const auto corners = list.Vertices();
        // A letter takes four vertices in a row, so the first of each four stands for its letter.
        for (std::size_t corner = 0; corner < corners.size(); corner += 4) alphas.push_back(corners[corner].color.a);
        return alphas;
    }
};

TEST_F(DialogWindowTest, ATapNeverCutsTheWritingShort) {
    const std::string line = "Coração à chuva 💖, and a few more words < to write >.";
    Play("Narrator | " + line + "\n Narrator | <i>At once.</i> \n Narrator | \n Narrator | End.");
    Tap("nextPlotBtn");
    EXPECT_EQ(Line(), 0);
    EXPECT_EQ(TextOf("m_dialogLabel"), line);

    Read(line);
    Game().Tap("nextPlotBtn");
    Game().Tap("nextPlotBtn");
    EXPECT_EQ(Line(), 3);
}

TEST_F(DialogWindowTest, EachLetterIsWhollyDrawnOnceItsOwnFadeHasEnded) {
    const std::string line = "Every letter of this line comes in a little after the one before it.";
    Play("Narrator | " + line);
    Step(15);
    const std::vector<int> alphas = DrawnAlphas();
    ASSERT_GT(alphas.size(), 10u);
    EXPECT_LT(alphas.back(), 255) << "still writing";
    EXPECT_EQ(alphas.front(), 255);
    EXPECT_TRUE(std::ranges::is_sorted(alphas, std::greater<>()));

    AwaitLine(line);
    EXPECT_THAT(DrawnAlphas(), testing::Each(255));
}

TEST_F(DialogWindowTest, OnlyTheFirstMarkerOfAKindIsTakenOutAndNoEntranceDuringACall) {
    Play(R"(
        Anna        | *R*One*L*
        Narrator    | !AreaMid!Two!AreaTop!
        Narrator    | Three@Player
        @phone call | from Ben
        Ben         | *R*Four
    )");
    // The first marker is not the first in the text: the L marker at the end is taken out, and the
    // R marker in front stays. Likewise AreaTop goes and AreaMid stays. During the call even a
    // lone R marker is shown as written.
    Read("*R*One");
    Read("!AreaMid!Two");
    Read("Three");
    Tap("m_answerButton");
    AwaitLine("*R*Four");
}

using DialogBoxTest = BothKindsTest;

TEST_P(DialogBoxTest, EachCommandAdvancesOnceAndAShakeWaitsForTheNextSpokenLine) {
    Play(R"(
        @dialog box | sets to middle
        Narrator    | One.
        @dialog box | sets
        @dialog box | changes
        @dialog box | shakes strongly for 30 seconds
        Narrator    | Two.
        Anna        | Three.
        @dialog box | shakes for some seconds
        Anna        | Four.
    )",
         GetParam());
    const Ref<UICharDialogWindow> window = UICharDialogWindow::Existing();
    const Ref<Object> box = window->Owner().Find("m_dialogWindowTransform");
    Read("One.");
    EXPECT_EQ(window->position, UICharDialogWindow::Position::MIDDLE);
    Read("Two.");
    AwaitLine("Three.");
    // Thirty seconds are far from over here, so the box at rest on the last line is not a matter
    // of the time having run out.
    EXPECT_GT(Length(box->position), 0);
    Tap("nextPlotBtn");
    AwaitLine("Four.");
    EXPECT_EQ(Length(box->position), 0);
    EXPECT_THAT(ExecutedLines(), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8));
}

INSTANTIATE_TEST_SUITE_P(Story, DialogBoxTest, BothKinds(), testing::PrintToStringParamName());

/// The field takes no more letters than a name may have, so a long name is cut rather than refused.
TEST_F(DialogWindowTest, ANameIsThreeToTwelvePlainLettersOrTheSuggestion) {
    Play("@story | asks \n Player | I am @Player. \n @story | asks \n Narrator | Now @Player.");
    const std::string key = m_book.id + "/PlayerName";
    const auto enter = [&](const std::string& name) {
        Tap("m_inputfield");
        // The size counts bytes, so Zoë gets four presses for three letters. Too many presses do
        // no harm, while too few would leave letters in front of the next name.
        for (std::size_t i = TextOf("m_inputfield").size(); i > 0; --i) Game().PressKey("Backspace");
        Game().Type(name);
        Tap("confirmNameBtn");
    };
    const std::string firstSuggestion = TextOf("placeholder");
    Tap("randomNameBtn");
    const std::string suggestion = TextOf("placeholder");
    EXPECT_NE(suggestion, firstSuggestion);

    for (const char* name : {"Al", "Mary Ann", "R2D2", "Zoë"}) {
        enter(name);
        EXPECT_FALSE(Preferences::HasKey(key)) << name;
    }
    EXPECT_TRUE(Sees("incorrectInputToast"));
    StepSeconds(5);
    EXPECT_FALSE(Sees("incorrectInputToast"));

    // Blanks count as no name, so the suggestion is taken. The 24 letters entered after that are
    // cut to the first 12.
    enter("  ");
    Read("I am " + suggestion + ".");
    enter("Abcdefghijklmnopqrstuvwx");
    AwaitLine("Now Abcdefghijkl.");
}

TEST_F(DialogWindowTest, ACallThatNobodyPicksUpCanStillBeStartedAndIsTimed) {
    Play(
        "@phone call | dials Ben 0 \n Ben | Hello? \n @phone call | from Anna \n @phone call | ends \n Narrator | "
        "Out.");
    EXPECT_EQ(TextOf("m_callStatus"), "is online");
    StepSeconds(3.1);
    EXPECT_EQ(TextOf("m_callStatus"), "call ended");
    Tap("m_answerButton");
    // The 65.5 seconds show as 01:05, in whole seconds rounded down. The time runs from the
    // answer; counted from the dialling, 3.1 seconds earlier, it would be 01:08.
    StepSeconds(65.5);
    EXPECT_EQ(TextOf("m_callStatus"), "01:05");

    Read("Hello?");
    StepSeconds(2);
    EXPECT_EQ(TextOf("m_callStatus"), "incoming call...");
    Tap("m_answerButton");
    AwaitLine("Out.");
    EXPECT_FALSE(Sees("m_phoneCall"));
}

}  // namespace
}  // namespace Tandrel::Story
