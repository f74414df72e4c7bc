/*
 * Checks where the camera rests after each story line that moves it, that the screen stays covered
 * by the background meanwhile, and that a camera clip clears up after itself. The first test turns
 * a table into one script and walks it in order on both kinds of book, so an expected place can
 * depend on the rows before it. The second plays a looping script once for each screen size and
 * looks at every frame.
 */
#include "engine/io/Application.h"
#include "engine/ui/Canvas.h"
#include "support/StageTest.h"

namespace Tandrel {
namespace {

class CameraLinesTest : public BothStagesTest {
protected:
    static void ExpectCamera(Vec2 position, float size) {
        EXPECT_LT(Length(CameraPosition() - position), 1e-4f) << CameraPosition().x << ", " << CameraPosition().y;
        EXPECT_FLOAT_EQ(Camera::Main()->orthographicSize, size);
    }
};

TEST_P(CameraLinesTest, EachMoveEndsInItsPlace) {
    struct Case {
        std::string line;
        Vec2 position;
        float size;
    };
    // The rows share one camera. The shake, for example, is expected to end at -1.7 because the
    // pan to the left before it ended there, so rows cannot be reordered freely.
    const Case cases[] = {{"@camera|pans to RIGHT", {1.7f, 0}, 5},
                          {"@bg|fades out", {}, 5},
                          {"@camera|pans to left", {-1.7f, 0}, 5},
                          {"@camera|pans across", {}, 5},
                          {"@camera|zooms to top", {0, 0.75f}, 4},
                          {"@camera|zooms more to right", {0.5f, -0.5f}, 3},
                          {"@camera|zooms in 2 seconds to down", {0, -1}, 4},
                          {"@camera|zooms more in 1 seconds to middle", {-0.5f, -0.5f}, 3},
                          {"@camera|zooms back", {}, 5},
                          {"@camera|pans to left", {-1.7f, 0}, 5},
                          {"@camera|shakes slightly for 1 seconds", {-1.7f, 0}, 5},
                          // The tap after a shake has put the camera back.
                          {"@camera|Pans to right", {}, 5},
                          {"@camera|pans to cg nothing", {}, 5}};
    std::string script;
    for (const Case& each : cases) script += each.line + "\nNarrator|Done.\n";
    Play(script + "Narrator|The end.", GetParam());

    for (const Case& each : cases) {
        SCOPED_TRACE(each.line);
        AwaitLine("Done.");
        // The further wait makes this a check of the resting place and not of a point the camera
        // passes through.
        StepSeconds(1.5);
        ExpectCamera(each.position, each.size);
        // Checked after every row, so a move that leaves the dialog in another render mode is
        // caught at that row.
        EXPECT_EQ(World::ScreenRoot().Find("DialogCanvas")->GetComponent<Canvas>()->GetRenderMode(),
                  Canvas::RenderMode::ScreenSpace);
        Read("Done.");
    }
    AwaitLine("The end.");
    // Each row makes two lines, so with 13 rows the closing line has index 26.
    EXPECT_EQ(ExecutedLines(), LinesUpTo(2 * std::ssize(cases)));
}

INSTANTIATE_TEST_SUITE_P(Books, CameraLinesTest, BothKinds(), testing::PrintToStringParamName());

class CameraHandlerTest : public StageTest {};

TEST_F(CameraHandlerTest, NoMoveShowsTheEdgeOfTheBackground) {
    Play(R"(
        @bg      | fades in cafe
        @tag     | again
        Narrator | Ready.
        @camera  | pans to right
        @camera  | shakes strongly for 1 seconds
        @camera  | zooms in 2 seconds to down
        @camera  | shakes strongly
        @camera  | zooms back
        @story   | jumps to again
    )");
    // The size changes while the story waits at the same line, so each round runs from start to
    // end in one shape. The jump in the last line brings the story back for the next.
    for (const Vec2 screen : {Vec2(1080, 1920), Vec2(1080, 2400), Vec2(1080, 1440)}) {
        Application::SetScreenSize(screen);
        Read("Ready.");
        float farthestSwing = 0;
        // Lines count from 0, so 2 is the line just read, and the loop ends when the jump has led
        // back to it.
        for (; Line() != 2; Step()) {
            const Rect background =
                OnStage<Canvas>("BackgroundCanvas")->WorldToScreen().Bounds({{-5.5f, -5.5f}, {11, 11}});
            // The small margin allows for rounding in the conversion to screen coordinates.
            const Rect covered = background.Expanded({0.01f, 0.01f});
            // Two opposite corners are enough: an upright rectangle that holds both holds the
            // whole screen.
            ASSERT_TRUE(covered.Contains({}) && covered.Contains(screen)) << "line " << Line();
            if (Line() == 4) farthestSwing = std::max(farthestSwing, Length(CameraPosition() - Vec2(1.7f, 0)));
        }
        // Without a real swing the checks above would prove little. This also fails if the loop
        // ran no frame at all.
        EXPECT_GT(farthestSwing, 0.5f);
    }
}

TEST_F(CameraHandlerTest, AClipShowsItsPicturesAndLeavesNothingBehind) {
    Play(R"(
        @camera  | pans to cg moonrise
        @hold    | 3
        Narrator | The moon.
        @camera  | pans to cg ended
        Narrator | Indoors.
    )");
    At("The moon.", [] {
        EXPECT_EQ(PictureOn("Background/m_spriteRenderer"), "night_sea");
        EXPECT_EQ(PictureOn("Prop/m_spriteRenderer"), "moon");
        EXPECT_LT(Camera::Main()->orthographicSize, Camera::kRestingSize);
    });
    AwaitLine("Indoors.");
    EXPECT_FALSE(Sees("Background/m_spriteRenderer") || Sees("Prop/m_spriteRenderer"));
    // The prop's object stays on the stage, so a scale left by the clip would distort the next
    // picture shown on it.
    EXPECT_EQ(World::ScreenRoot().Find("Prop/m_spriteRenderer")->scale, Vec2(1));
    EXPECT_EQ(Camera::Main()->orthographicSize, Camera::kRestingSize);
    EXPECT_EQ(ExecutedLines(), LinesUpTo(4));
}

}  // namespace
}  // namespace Tandrel
