/*
 * Measures frames of the chapter screen without a script, by calling the story handlers directly.
 * EmptyStage brings the screen up, and its RunFrame steps the game and fills one draw list. The
 * first benchmark averages the cost of a busy stage and draws to no window. The second presents
 * the list in an offscreen window at the game's frame rate and keeps only the worst frame of each
 * background change.
 */
#include <algorithm>
#include <chrono>
#include <thread>

#include <benchmark/benchmark.h>

#include "core/app/ScreenIndex.h"
#include "drive/Driver.h"
#include "drive/TemporaryFolder.h"
#include "engine/Window.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/Drawable.h"
#include "engine/runtime/Screens.h"
#include "story/handlers/BackgroundHandler.h"
#include "story/handlers/CharactersHandler.h"
#include "story/handlers/ParticleVfxHandler.h"
#include "story/ui/UICharDialogWindow.h"

namespace Tandrel::Story {
namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr int kFramesPerSecond = Drive::Driver::kFramesPerSecond;

/// The chapter screen with a built-in book's art at hand, and no script running.
class EmptyStage {
public:
    EmptyStage() {
        m_driver.Step(kFramesPerSecond);
        Screens::Load(App::kChapterScreen);
        m_driver.Step(kFramesPerSecond);
        StoryHandler::Instance()->bookId = "Offline1";
    }

    /// All that the game does in a frame, short of handing the triangles to the graphics driver.
    const DrawList& RunFrame() {
        // The list is shared by all calls, so the returned reference shows a frame only until the
        // next call.
        m_driver.Step();
        Drawable::DrawAll(m_list);
        return m_list;
    }

private:
    TemporaryFolder m_folder;
    Drive::Driver m_driver{{.dataFolder = m_folder.Path()}};
    DrawList m_list;
};

void FrameWithTwoCharactersRainAndWriting(benchmark::State& state) {
    EmptyStage stage;
    BackgroundHandler::Instance()->ReadOldRecord("office");
    CharactersHandler::Instance()->ShowCharacter("Player", "happy", "entersMidLeft");
    ParticleVfxHandler::instance->EnableParticle("rain");
    // It takes more than a second to write.
    const Plot line{.Type = "dialog",
                    .Expression = "flirty",
                    .Actor = "Adrian",
                    .Line =
                        "*ML*You promised me one dance before sunset. I'd say you have about four minutes left, and "
                        "the band is already packing up."};
    for (int frame = 0; auto _ : state) {
        // Starts the line again after each second's worth of frames, before it is fully written,
        // so that every measured frame has writing in it.
        if (frame++ % kFramesPerSecond == 0) UICharDialogWindow::Instance()->OnDialogExecute(line);
        benchmark::DoNotOptimize(&stage.RunFrame());
    }
}
BENCHMARK(FrameWithTwoCharactersRainAndWriting)->Unit(benchmark::kMillisecond)->Iterations(3000);

/// Gives the longest frame from the start of a background's fade-in until it is on the screen.
void LongestFrameWhileABackgroundIsDecoded(benchmark::State& state) {
    EmptyStage stage;
    Window window({.size = {1080, 1920}, .isOffscreen = true});
    BackgroundHandler::Instance()->ReadOldRecord("office");
    // Presents at least a second of frames, then goes on until Present returns true, so that the
    // first background is up before anything is timed.
    for (int frame = 0; frame < kFramesPerSecond || !window.Present(stage.RunFrame()); ++frame) {
        window.Present(stage.RunFrame());
    }

    // The office is already on the screen, so it comes last: each turn, the first included,
    // changes to a different background.
    const char* const backgrounds[] = {"apartment", "rooftop", "office"};
    for (std::size_t turn = 0; auto _ : state) {
        Milliseconds longest{};
        // The clock starts before the handler is called, so the first frame also bears the cost of
        // starting the change.
        auto start = std::chrono::steady_clock::now();
        BackgroundHandler::Instance()->ReadOldRecord(backgrounds[turn++ % std::size(backgrounds)]);
        for (bool isShown = false; !isShown; start = std::chrono::steady_clock::now()) {
            isShown = window.Present(stage.RunFrame());
            // Taken before the sleep, so the pause that fills up the frame is not counted. The
            // pause gives the decoding as much real time between frames as it has in play.
            longest = std::max<Milliseconds>(longest, std::chrono::steady_clock::now() - start);
            std::this_thread::sleep_until(start + Milliseconds(1000. / kFramesPerSecond));
        }
        // SetIterationTime takes seconds, so a longest frame of 25 ms is handed over as 0.025.
        state.SetIterationTime(std::chrono::duration<double>(longest).count());
    }
}
BENCHMARK(LongestFrameWhileABackgroundIsDecoded)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(12);

}  // namespace
}  // namespace Tandrel::Story
