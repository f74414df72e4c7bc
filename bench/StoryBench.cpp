/*
 * Measures a script of 100,000 lines in two ways: loading and registering it, and running through
 * commands that need no tap. LongChapter writes the script into the game's file cache, built from
 * groups of four lines that each benchmark supplies. Start must come before StepToLine, which
 * steps the game until the story's index gets there.
 */
#include <benchmark/benchmark.h>

#include "core/app/SceneController.h"
#include "core/app/ScreenIndex.h"
#include "core/app/SystemController.h"
#include "core/content/Story.h"
#include "drive/Driver.h"
#include "drive/TemporaryFolder.h"
#include "engine/io/Files.h"
#include "engine/runtime/Screens.h"
#include "story/player/StoryHandler.h"

namespace Tandrel {
namespace {

constexpr int kLines = 100'000;
constexpr int kLinesPerGroup = 4;

// Gives one JSON object with a comma after it. An actor that starts with @ makes it a command, any
// other a dialog. The texts are not escaped, so they must hold no quotes or backslashes.
std::string Line(std::string_view actor, const std::string& line) {
    return fmt::format(R"({{"id": 0, "Type": "{}", "Expression": "", "Actor": "{}", "Line": "{}"}},)",
                       actor.starts_with('@') ? "command" : "dialog", actor, line);
}

/// The game on its chapter screen, with a script of that many groups of lines in its file cache.
class LongChapter {
public:
    explicit LongChapter(std::string (*group)(int number)) {
        m_driver.Step(Drive::Driver::kFramesPerSecond);
        App::SystemController::instance->AssignChapterID(1);
        Screens::Load(App::kChapterScreen);
        m_driver.Step();

        std::string script = "[";
        // Makes 25,000 groups. Each must hold exactly kLinesPerGroup lines, or kLines is no longer
        // where the closing line stands.
        for (int number = 0; number < kLines / kLinesPerGroup; ++number) script += group(number);
        script += Line("Narrator", "The end.");
        // Overwrites the comma after the last object, which JSON does not allow before the
        // bracket.
        script.back() = ']';
        // The path must match the chapter assigned above and the book id that Start passes.
        Files::WriteWhole(m_folder.Path() / "books/long/chapters/1/story.json", script);
    }

    /// Returns once the script is loaded and registered.
    void Start() {
        const auto story = std::make_shared<Content::Story>();
        story->_id = "story";
        Story::StoryHandler::Instance()->StartStory("long", story);
    }

    void StepToLine(int line) {
        while (Story::StoryHandler::Instance()->plotIndex < line) {
            m_driver.Step();
            // Takes the log out each frame so that it does not pile up over a long run.
            m_driver.TakeLog();
            if (m_driver.FindTappable("consentAccept")) m_driver.Tap("consentAccept");
        }
    }

private:
    TemporaryFolder m_folder;
    Drive::Driver m_driver{{.dataFolder = m_folder.Path()}};
};

void LoadAndRegister100000Lines(benchmark::State& state) {
    LongChapter chapter([](int number) {
        return Line("@bg", fmt::format("fades in room{}", number)) + Line("@sfx", "plays door") +
               Line(fmt::format("Guest{}", number), "Good evening, @Player.") + Line("Narrator", "Nobody answers.");
    });
    for (auto _ : state) chapter.Start();
}
BENCHMARK(LoadAndRegister100000Lines)->Unit(benchmark::kMillisecond)->Iterations(1);

void RunLinesThatAdvanceAtOnce(benchmark::State& state) {
    LongChapter chapter([](int number) {
        // No line is tagged "nowhere", so the run relies on the conditional jump not being taken.
        // The other jump goes to the tag right below it.
        return Line("@flag", "met") + Line("@story", "jumps if unset nowhere") +
               Line("@story", fmt::format("jumps to next{}", number)) + Line("@tag", fmt::format("next{}", number));
    });
    chapter.Start();
    chapter.StepToLine(1);
    // Read before the timed loop moves the index. From index 1, 99,999 lines are left, and three
    // quarters of them count as 74,999 items.
    const int linesLeft = kLines - Story::StoryHandler::Instance()->plotIndex;
    for (auto _ : state) chapter.StepToLine(kLines);
    // A jump does not execute its tag.
    state.SetItemsProcessed(linesLeft * (kLinesPerGroup - 1) / kLinesPerGroup);
}
BENCHMARK(RunLinesThatAdvanceAtOnce)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace Tandrel
