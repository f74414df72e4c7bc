/*
 * Checks the boxes that hold the story until they are tapped: prologue pages and choices,
 * captions, earpieces and tips. Each script runs on both kinds of book. The tests wait for a box's
 * button, compare its text and pictures, tap it, and in the end see that the story has moved on
 * and the boxes are gone.
 */
#include "engine/io/Preferences.h"
#include "support/StageTest.h"

namespace Tandrel {
namespace {

class TextBoxesTest : public BothStagesTest {
protected:
    /// Waits for the button, and a while longer to see that the story waits too.
    void AwaitButton(std::string_view button) {
        StepUntil([&] { return CanTap(button); }, button);
        StepSeconds(1);
    }
};

TEST_P(TextBoxesTest, ThePrologueIsPagedAnsweredAndClosed) {
    // Styles are set twice to show that the later one counts: 3 gives prologue_gold and the name
    // rose gives choice_rose. The unknown @prologueoops is passed over but still counts as an
    // executed line.
    Play(R"(
        @PrologueBaseStyle   | 2
        @prologuebasestyle   | 3
        @prologue            | Once.
        @prologue            | Upon a time.
        @prologuechoicestyle | 1
        @prologuechoicestyle | rose
        @prologuechoice      | Begin
        @prologueoops        | 1
        @prologueclose       |
        Narrator             | Morning.
    )",
         GetParam());
    EXPECT_FALSE(CanTap("nextPlotBtn"));
    AwaitButton("nextPlotBtn");
    EXPECT_EQ(PictureOn("prologueBaseBG") + " " + TextOf("prologueBoxText"), "prologue_gold Once.");
    Tap("nextPlotBtn");
    EXPECT_EQ(TextOf("prologueBoxText"), "Upon a time.");
    Game().Tap("nextPlotBtn");
    AwaitButton("choiceBtn");
    EXPECT_EQ(PictureOn("prologueChoiceBG") + " " + TextOf("prologueChoiceBoxText"), "choice_rose Begin");
    Tap("choiceBtn");
    AwaitLine("Morning.");
    EXPECT_FALSE(Sees("prologueBaseBG"));
    EXPECT_EQ(ExecutedLines(), LinesUpTo(9));
}

TEST_P(TextBoxesTest, AProloguesChoiceShowsWithoutAPageBeforeIt) {
    // With no @prologue line to open it, the choice has to bring up the prologue's background
    // itself.
    Play("@prologuechoice | Begin \n @prologueclose | \n Narrator | Morning.", GetParam());
    AwaitButton("choiceBtn");
    EXPECT_TRUE(Sees("prologueBaseBG"));
}

TEST_P(TextBoxesTest, CaptionsEarpiecesAndTipsWaitForATap) {
    // The fifth line has no content and must open no box, so the table below has six rows for
    // seven commands.
    WriteBook(R"(
        @comicbox     | Anna Hello @Player and @Player! | happy
        @comicbox     | None Later
        @headphonebox | Player Check
        @headphonebox | Anna Loud  and clear
        {"Type": "command", "Actor": "@comicbox"}
        @tips         | 1 Gems open scenes
        @tips         | 4 So do @Player
        Anna          | Bye.
        Player        | Bye.
    )",
              GetParam());
    // Stored before the chapter opens, so that the first caption can already use it.
    Preferences::SetString(m_book.id + "/PlayerName", "Mia");
    OpenChapter();

    struct Box {
        const char* label;
        const char* text;
        bool showsAnna;
    };
    // Each word comes out followed by a space, which explains the space at the end and keeps the
    // double one in "Loud  and clear ". In the caption the first @Player becomes Mia and the one
    // joined to "!" stays, while the tip leaves its @Player as written. Anna is still on view
    // during the tips because the earpiece before them showed her.
    for (const Box& box : {Box{"content", "Hello Mia and @Player! ", true},
                           {"content", "Later ", false},
                           {"playerBoxContent", "Check ", false},
                           {"npcBoxContent", "Loud  and clear ", true},
                           {"tipContent", "Gems open scenes ", true},
                           {"tipContent", "So do @Player ", true}}) {
        AwaitButton("nextPlotButton");
        EXPECT_EQ(TextOf(box.label), box.text);
        EXPECT_EQ(Sees("Anna"), box.showsAnna) << box.text;
        Tap("nextPlotButton");
        // The button must be gone right after the tap, or a quick second tap could count for the
        // next box.
        EXPECT_FALSE(CanTap("nextPlotButton")) << box.text;
    }
    EXPECT_EQ(PictureOn("tipIcon"), "gem");
    AwaitLine("Bye.");
    StepSeconds(0.5);
    EXPECT_FALSE(Sees("tipContent") || Sees("content") || Sees("npcBox"));
    // The first "Bye." has index 7, after the seven commands, including the one without content.
    EXPECT_EQ(ExecutedLines(), LinesUpTo(7));
}

INSTANTIATE_TEST_SUITE_P(Books, TextBoxesTest, BothKinds(), testing::PrintToStringParamName());

}  // namespace
}  // namespace Tandrel
