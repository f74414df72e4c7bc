/*
 * Runs the whole game under a `Drive::Driver` and gives tests their waits, taps and looks. Waiting
 * comes down to stepping frames until a condition holds; if it does not in time, `WaitedInVain`
 * throws with the end of the log, which ends the test. `LogLines` moves the driver's log into
 * `m_log`, so it has to run before a driver is destroyed for the lines to survive a restart.
 */
#include "support/GameTest.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <ranges>
#include <span>

#include <nlohmann/json.hpp>

#include "core/app/SceneController.h"
#include "drive/Reader.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Screens.h"
#include "engine/runtime/Strings.h"

namespace Tandrel {
namespace {

constexpr std::size_t kLogLinesShown = 25;

int FramesIn(double seconds) {
    return static_cast<int>(std::lround(seconds * Drive::Driver::kFramesPerSecond));
}

}  // namespace

GameTest::GameTest(Drive::Driver::Options options) : m_options(std::move(options)) {
    // These two settings replace whatever the caller passed.
    m_options.dataFolder = m_dataFolder.Path();
    m_options.checksStillFrames = true;
    m_driver.emplace(m_options);
}

void GameTest::Restart() {
    // Takes over the old driver's lines while it still exists. The data folder is left alone, so
    // saved progress carries over.
    LogLines();
    m_driver.reset();
    m_driver.emplace(m_options);
}

void GameTest::StartAfresh() {
    LogLines();
    m_driver.reset();
    // Empties the folder but keeps it, as `m_options` still names it, and does so only while no
    // driver is running.
    for (const auto& entry : std::filesystem::directory_iterator(m_dataFolder.Path())) {
        std::filesystem::remove_all(entry.path());
    }
    m_driver.emplace(m_options);
}

void GameTest::StepSeconds(double seconds) {
    Step(FramesIn(seconds));
}

void GameTest::StepUntil(const std::function<bool()>& condition, std::string_view what, double seconds) {
    // Looks before it steps, so a condition that already holds costs no frame.
    for (int frame = FramesIn(seconds); frame > 0; --frame, Step()) {
        if (condition()) return;
    }
    WaitedInVain(what);
}

void GameTest::AwaitAfter(double since, double seconds, const std::function<bool()>& condition, std::string_view what) {
    // Compares whole frames, so a tiny rounding difference in the clock does not decide a test.
    // With `seconds` at 10, arrival before 10 s fails an expectation, and none by 11 s throws.
    const auto framesSince = [since] { return FramesIn(Clock::RealTime() - since); };
    for (; !condition(); Step()) {
        if (framesSince() >= FramesIn(seconds + 1)) WaitedInVain(fmt::format("{} by {} s", what, seconds + 1));
    }
    EXPECT_GE(framesSince(), FramesIn(seconds)) << what << " came before " << seconds << " s";
}

void GameTest::WaitedInVain(std::string_view what) {
    std::string message = fmt::format("Waited in vain for {}. The log ends:", what);
    const std::span lines = LogLines();
    for (const auto& line : lines.last(std::min(lines.size(), kLogLinesShown))) message += "\n  " + line.text;
    throw std::runtime_error(message);
}

void GameTest::AwaitScreen(int index) {
    const auto isThere = [index] {
        return Screens::ActiveIndex() == index && !App::SceneController::instance->isLoading;
    };
    StepUntil(isThere, fmt::format("screen {}", index));
}

void GameTest::LaunchToHome() {
    Drive::Reader(Game()).LaunchToHome();
}

void GameTest::Tap(std::string_view target) {
    StepUntil([&] { return CanTap(target); }, target);
    Game().Tap(target);
}

void GameTest::ScrollAndTap(std::string_view target) {
    const auto scrollUnlessThere = [&] {
        if (CanTap(target)) return true;
        Game().Drag({20, 1200}, {20, 900});
        StepSeconds(1.5);
        return false;
    };
    // The 0.2 s limits the number of tries, not the time, since each try steps 1.5 s of its own.
    StepUntil(scrollUnlessThere, target, 0.2);
    Tap(target);
}

bool GameTest::Sees(std::string_view target) {
    return std::ranges::any_of(Game().Tree(), [&](const Drive::Seen& seen) { return seen.Matches(target); });
}

bool GameTest::SeesText(std::string_view text) {
    return std::ranges::any_of(Game().Tree(),
                               [&](const auto& seen) { return Contains(seen.Label().value_or(""), text); });
}

std::string GameTest::TextOf(std::string_view target) {
    const std::vector<Drive::Seen> tree = Game().Tree();
    // Goes from the end of the tree, so the last of several matches wins; those without a label
    // are passed over.
    for (const Drive::Seen& seen : tree | std::views::reverse) {
        if (seen.Matches(target) && seen.Label()) return *seen.Label();
    }
    throw std::runtime_error(fmt::format("No visible label is called {}", target));
}

std::vector<std::string> GameTest::TakeEventNames() {
    std::vector<std::string> names;
    for (const nlohmann::json& event : Game().TakeEvents()) {
        names.push_back(event["service"].get<std::string>() + " " + event["name"].get<std::string>());
    }
    return names;
}

// Later calls append to the same vector, so iterators and spans into the result hold only until
// the next call.
const std::vector<Drive::LogLine>& GameTest::LogLines() {
    std::ranges::move(Game().TakeLog(), std::back_inserter(m_log));
    return m_log;
}

bool GameTest::WasLogged(std::string_view text) {
    return std::ranges::any_of(LogLines(), [&](const Drive::LogLine& line) { return Contains(line.text, text); });
}

std::vector<std::string> GameTest::Exceptions() {
    std::vector<std::string> texts;
    for (const Drive::LogLine& line : LogLines()) {
        if (line.level == Log::Level::Exception) texts.push_back(line.text);
    }
    return texts;
}

}  // namespace Tandrel
