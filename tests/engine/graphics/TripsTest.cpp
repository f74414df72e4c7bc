/*
 * Plays a short chapter again and again and compares what is held in memory after each return to
 * the home screen. Held takes its counts as it is made, so making one is the measurement. The
 * shots along the way make sure that the pictures are really drawn.
 */
#include "core/app/ScreenIndex.h"
#include "engine/graphics/Renderer.h"
#include "engine/io/Resources.h"
#include "support/ChapterTest.h"

namespace Tandrel {
namespace {

class TripsTest : public ChapterTest {};

/// What a trip into a chapter and back leaves in memory.
struct Held {
    int textures = Renderer::TextureCount();
    int assets = Resources::InUseCount();

    bool operator==(const Held&) const = default;
};

void PrintTo(const Held& held, std::ostream* stream) {
    *stream << held.textures << " textures and " << held.assets << " assets";
}

TEST_F(TripsTest, ATripIntoAChapterAndBackLeavesNothingBehind) {
    WriteBook(R"(
        @bg      | fades in cafe
        Anna     | *L*Hello. | happy
        @bg      | fades in office
        Ben      | *R*Here too.
        Narrator | Go home.
    )");
    GoHome();
    const auto trip = [&] {
        OpenChapter();
        Read("Hello.");
        Game().Shot();
        AwaitLine("Here too.");
        Game().Shot();
        Tap("settingsBtn");
        Tap("backToHomeBtn");
        AwaitScreen(App::kHomeScreen);
        // Time passes and one more frame is drawn before counting, so that what is let go with a
        // delay does not count as held.
        StepSeconds(3);
        Game().Shot();
        return Held{};
    };
    // The first trip is not measured, as it may load things that rightly stay. The second is the
    // measure, and the sixth has to equal it.
    trip();
    const Held afterSecond = trip();
    EXPECT_GT(afterSecond.textures, 0);
    for (int i = 0; i < 3; ++i) trip();
    EXPECT_EQ(trip(), afterSecond);
}

}  // namespace
}  // namespace Tandrel
