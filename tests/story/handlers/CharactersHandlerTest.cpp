#include "engine/io/Application.h"
#include "engine/io/Preferences.h"
#include "story/handlers/CharactersHandler.h"
#include "support/StageTest.h"

namespace Tandrel::Story {
namespace {

class CharacterLinesTest : public BothStagesTest {};

TEST_P(CharacterLinesTest, CommandsAndSpeechBringOneCharacterOnAtATime) {
    Play(R"(
        @Anna    | enters | Happy
        @Anna    | shakes
        @Anna    | changes
        @Ben     | enters now | sad
        @tips    | 0 Anna is here.
        Ben      | My turn. | angry
        Ben      | Same face. | smug
        @Ben     | leaves
        @tips    | 0 Nobody is here.
        Anna     | Me again.
        @Anna    | superLeaves
        @tips    | 0 Gone at once.
    )",
         GetParam());
    // A tip holds the story until its button is tapped, which gives a steady moment to look at the
    // stage after commands that have no spoken line.
    const auto awaitTip = [&] { StepUntil([&] { return CanTap("nextPlotButton"); }, "the tip"); };
    // The expression is read from animation track 1.
    const auto expression = [](const char* name) { return Figure(name)->State().AnimationName(1); };

    awaitTip();
    EXPECT_TRUE(Sees("Anna"));
    // Ben's command has run by now, as his sad face below shows, but it has not put him on view
    // beside Anna.
    EXPECT_FALSE(Sees("Ben"));
    EXPECT_EQ(expression("Anna"), "happy");
    EXPECT_EQ(expression("Ben"), "sad");
    Tap("nextPlotButton");
    At("My turn.", [&] {
        EXPECT_FALSE(Figure("Anna")->IsShown());
        EXPECT_EQ(Figure("Ben")->GetSkeleton().color, kWhite);
    });
    // The line asks for smug, but Ben is already standing there and keeps the angry face of the
    // line before.
    At("Same face.", [&] { EXPECT_EQ(expression("Ben"), "angry"); });
    awaitTip();
    EXPECT_FALSE(Figure("Ben")->IsShown());
    Tap("nextPlotButton");
    Read("Me again.");
    EXPECT_FALSE(Figure("Anna")->IsShown());
    // The last tip has index 11 and is left open, so the story stands there.
    EXPECT_EQ(ExecutedLines(), LinesUpTo(11));
}

TEST_P(CharacterLinesTest, StoredPicksAndDirectChangesDressTheCast) {
    WriteBook(R"(
        @skinassign        | /Skin
        @hairassign        | /Hair and more
        @clothesassign     | /Gown
        Player             | Picked.
        @clothesassignwing | /Gown
        Player             | Winged.
        @clotheschangenow  | Anna /Hair
        @clotheschangenow  | Player 0
        Anna               | Changed.
        Player             | Plain.
    )",
              GetParam());
    // A pick is stored under the book's id followed by the name the script uses. For hair only the
    // first word counts: "/Hair and more" finds the 2 stored under "/Hair". The values must be in
    // place before the chapter opens.
    Preferences::SetInt(m_book.id + "/Skin", 3);
    Preferences::SetInt(m_book.id + "/Hair", 2);
    Preferences::SetInt(m_book.id + "/Gown", 4);
    OpenChapter();

    At("Picked.", [] { EXPECT_EQ(LookOf("Player"), "BODY3 hair2 clothes4"); });
    At("Winged.", [&] {
        // The wing line turns the stored gown 4 into 64, and the chest piece, Chest64_3, carries
        // the skin's 3 as well.
        EXPECT_EQ(LookOf("Player"), "BODY3 hair2 clothes64");
        EXPECT_EQ(Figure("Player")->GetSkeleton().AttachmentName("Chest"), "Chest64_3");
        EXPECT_EQ(Figure("Player")->Owner().position, CharactersHandler::Instance()->GetPosition("Left"));
    });
    // The change names a key and not a number, so Anna gets the 2 stored for "/Hair" as her
    // clothes. It is then saved as her own, as the check of "/Anna_Clothes" shows.
    At("Changed.", [] { EXPECT_EQ(LookOf("Anna"), "BODY1 hair1 clothes2"); });
    AwaitLine("Plain.");
    // Clothes 0 means none, so the look ends in the space after the hair.
    EXPECT_EQ(LookOf("Player"), "BODY3 hair2 ");
    EXPECT_EQ(Preferences::GetInt(m_book.id + "/Anna_Clothes"), 2);
    EXPECT_EQ(ExecutedLines(), LinesUpTo(9));
}

INSTANTIATE_TEST_SUITE_P(Books, CharacterLinesTest, BothKinds(), testing::PrintToStringParamName());

class CharactersHandlerTest : public StageTest {
protected:
    void Await(const Task<>& task) {
        StepUntil([&] { return task.IsDone(); }, "the movement");
        task.Result();
    }
};

TEST_F(CharactersHandlerTest, EachEntranceHasItsPlaceAndFacing) {
    Play("Narrator|Empty.", BookKind::BuiltIn);
    const Ref<CharactersHandler> stage = CharactersHandler::Instance();
    // The facing is the figure's horizontal scale: a negative value mirrors it, and 1.05 in the
    // middle also makes it slightly larger.
    struct Case {
        const char* name;
        const char* word;
        const char* place;
        float facing;
        bool sendsBenOff;
    };
    // The word alone does not tell the place. "enters" puts Player on the left but Anna on the
    // right, and "entersRight" does the opposite for Anna. The three Mid entrances are the ones
    // that let Ben stay.
    for (const Case& each : {Case{"Player", "enters", "left", 1, true},
                             {"Anna", "enters", "right", 1, true},
                             {"Anna", "entersLeft", "right", -1, true},
                             {"Player", "entersRight", "right", -1, true},
                             {"Anna", "entersRight", "left", 1, true},
                             {"Anna", "nonPlayerEnters", "left", 1, true},
                             {"Player", "entersMidLeft", "left", 1, false},
                             {"Player", "entersMidRight", "right", -1, false},
                             {"Player", "entersMid", "middle", 1.05f, false}}) {
        SCOPED_TRACE(fmt::format("{} {}", each.name, each.word));
        // Ben is brought on in each round so that there is somebody for the entrance to send off
        // or to leave standing.
        Await(stage->ShowCharacter("Ben", "natural", "enters"));
        Await(stage->ShowCharacter(each.name, "natural", each.word));
        const Object& figure = Figure(each.name)->Owner();
        EXPECT_EQ(figure.position, stage->GetPosition(each.place));
        EXPECT_EQ(figure.scale.x, each.facing);
        EXPECT_EQ(Figure("Ben")->IsShown(), !each.sendsBenOff);

        // A figure goes out on the side where it stood, and from the middle it goes to the left.
        const char* exit = std::string_view(each.place) == "right" ? "outer-right" : "outer-left";
        // Takes no name: it sends off whoever is the current character, and that reference must be
        // empty afterwards.
        Await(stage->HideCharacter());
        EXPECT_EQ(figure.position, stage->GetPosition(exit));
        EXPECT_FALSE(figure.IsActive() || stage->onSceneCharacter);
    }
}

TEST_F(CharactersHandlerTest, NobodyIsLeftStandingForGood) {
    // Anna's speech has already taken Ben's place when he is told to leave, so the command meets
    // somebody who is no longer there. The offer after it must still clear Anna away and show
    // Player.
    Play(R"(
        Ben      | Goodbye.
        Anna     | He is going.
        @Ben     | leaves
        @clothes | creates gown /Gown 2 0 Gown&Grand.
        @clothes | shows
        @Clothes | gown
        Player   | Alone.
    )");
    Read("Goodbye.");
    Read("He is going.");
    StepUntil([&] { return CanTap("buyBtn"); }, "the offer");
    EXPECT_TRUE(Sees("Player"));
    EXPECT_FALSE(Sees("Anna"));
}

TEST_F(CharactersHandlerTest, TheSpeakingPositionFollowsTheScreensShape) {
    // Each place has its own index as x, so the x that comes back tells which entry was picked.
    const std::vector<Vec2> places{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}};
    // A shape that is not known gets entry 0 and not its nearest neighbour: 1080 x 2310 lies
    // between 2280, which gives 5, and 2340, which gives 6, yet it gives 0. Taller screens, up to
    // 2520 here, share entry 6.
    const std::pair<Vec2, float> cases[] = {{{800, 1280}, 1},  {{720, 1280}, 2},  {{1080, 2160}, 3}, {{1440, 2960}, 4},
                                            {{1080, 2280}, 5}, {{1080, 2340}, 6}, {{1080, 2400}, 6}, {{1080, 2520}, 6},
                                            {{1080, 2310}, 0}, {{1080, 2350}, 0}, {{1536, 2048}, 0}};
    for (const auto& [size, shape] : cases) {
        Application::SetScreenSize(size);
        EXPECT_EQ(CharactersHandler::ReturnResolution(places).x, shape) << size.x << " x " << size.y;
    }
}

TEST_F(CharactersHandlerTest, AServedSpeakerWithoutAFigureGetsTheStandIn) {
    // No kind of book is named here, so the default applies; the next test asks for a built-in one
    // and expects the opposite.
    Play("Stranger|Who am I?");
    AwaitLine("Who am I?");
    EXPECT_TRUE(Sees("Stranger"));
}

TEST_F(CharactersHandlerTest, ABuiltInCharacterWithoutAFigureLeavesTheStageAsItIs) {
    Play(R"(
        Anna              | Hello.
        @Stranger         | enters
        @Stranger         | leaves
        @clotheschangenow | Stranger 2
        Stranger          | Who am I?
    )",
         BookKind::BuiltIn);
    Read("Hello.");
    AwaitLine("Who am I?");
    // Both the handler's record and the picture are checked, since either could change without the
    // other.
    EXPECT_TRUE(CharactersHandler::Instance()->IsCharacterOnScene("Anna") && Sees("Anna"));
    EXPECT_EQ(ExecutedLines(), LinesUpTo(4));
    for (int line = 1; line <= 4; ++line) EXPECT_TRUE(WasLogged(fmt::format("Plot[{}]: there is no skeleton", line)));
}

}  // namespace
}  // namespace Tandrel::Story
