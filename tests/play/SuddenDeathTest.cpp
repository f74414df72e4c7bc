#include <csignal>
#include <functional>
#include <random>
#include <thread>

#include <gmock/gmock.h>

#include "core/app/PreferenceKeys.h"
#include "drive/ChildProcess.h"
#include "drive/Commands.h"
#include "engine/io/BundleArchive.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "play/Journey.h"
#include "support/LongRun.h"

namespace Tandrel {
namespace {

using Drive::ChildProcess;

const int kSeedCount = IsLongRun() ? 20 : 1;
const int kDeathsPerSeed = IsLongRun() ? 10 : 2;
constexpr int kLongestDelayMicroseconds = 20'000;

struct Killed {};

/// What the last answers of a game said before it died.
struct LastWords {
    int steps = 0;
    nlohmann::json user;
};

/// Travels in another process, which is killed some time after it has been given the step with this number.
LastWords TravelAndDie(Journey& journey, int fatalStep, std::chrono::microseconds delay) {
    ChildProcess child({ChildProcess::Sibling("velvetine-drive"), "--data-dir", journey.phone.Path(), "--server",
                        journey.server.Url()});
    const auto ask = [&](const std::string& command) {
        child.WriteLine(command);
        return child.AwaitLine(R"({"ok":)");
    };
    LastWords words;
    const auto askOrKill = [&](const std::string& command) {
        if (!command.starts_with("step")) return ask(command);
        words.user = nlohmann::json::parse(ask("state"))["user"];
        if (words.steps++ != fatalStep) return ask(command);
        child.WriteLine(command);
        // The delay only picks the moment: what is checked holds for any.
        std::this_thread::sleep_for(delay);
        throw Killed();
    };
    try {
        journey.Travel(askOrKill);
    } catch (const Killed&) {
    }
    child.Signal(SIGKILL);
    return words;
}

void ExpectOnlyWholeFiles(const Journey& journey) {
    for (const auto& file : std::filesystem::recursive_directory_iterator(journey.phone.Path())) {
        const std::filesystem::path extension = file.path().extension();
        EXPECT_THAT(extension.string(), testing::Not(testing::AnyOf(".partial", ".damaged"))) << file;
        if (extension == ".json") EXPECT_TRUE(nlohmann::json::accept(Files::Read(file).value())) << file;
        if (extension == ".bundle") EXPECT_NO_THROW(BundleArchive(file.path(), Files::Read(file).value())) << file;
    }
}

/// Kills the game at moments of that route, each in a journey of its own, and has the player go on after each death.
/// Then the player arrives, and `expectAtTheEnd` looks at what was counted.
void DieAndGoOn(Journey::Route route, int seed,
                const std::function<void(Journey& journey, const Journey::Game& game)>& expectAtTheEnd) {
    Journey undisturbed(route);
    const int stepCount = TravelAndDie(undisturbed, -1, {}).steps;

    std::mt19937 random(seed);
    for (int death = 0; death < kDeathsPerSeed; ++death) {
        // One death in each stretch of the journey.
        const int fatalStep = static_cast<int>((death * stepCount + random() % stepCount) / kDeathsPerSeed);
        SCOPED_TRACE(fmt::format("killed in step {} of {}", fatalStep, stepCount));
        Journey journey(route);
        const LastWords last =
            TravelAndDie(journey, fatalStep, std::chrono::microseconds(random() % kLongestDelayMicroseconds));

        // Chance seldom picks the middle of a write.
        Files::WriteWhole(std::filesystem::path(journey.phone.Path()) / "bundles/cut.bundle.partial", "half");

        Drive::Driver driver(
            {.dataFolder = journey.phone.Path(), .server = journey.server.Url(), .checksStillFrames = true});
        const Journey::Game game = [&](const std::string& command) { return Drive::Execute(driver, command); };
        ExpectOnlyWholeFiles(journey);
        const bool isPastFirstRun = Preferences::HasKey(App::Keys::kIsFirstPlay);
        EXPECT_TRUE(isPastFirstRun || journey.requests.Count("/scripts/") == 0) << "A reader's first run is over";

        const nlohmann::json user = journey.Arrive(game)["user"];
        if (isPastFirstRun && !last.user.is_null()) EXPECT_EQ(user, last.user);
        EXPECT_NO_THROW(journey.Travel(game));
        expectAtTheEnd(journey, game);
    }
}

/// The parameter is the seed.
class SuddenDeathTest : public testing::TestWithParam<int> {};

TEST_P(SuddenDeathTest, TheNextLaunchFindsWholeFilesAndTheSamePlayer) {
    DieAndGoOn(Journey::Route::Everything, GetParam(), [](Journey& journey, const Journey::Game& game) {
        Journey::ExpectEverythingCountedOnce(journey.Arrive(game));
    });
}

TEST_P(SuddenDeathTest, AnUndoneChoiceIsGivenBackOnceWheneverTheGameIsKilled) {
    DieAndGoOn(Journey::Route::Undo, GetParam(),
               [](Journey& journey, const Journey::Game& game) { journey.ExpectTheChoiceUndone(game); });
}

INSTANTIATE_TEST_SUITE_P(Seeds, SuddenDeathTest, testing::Range(1, kSeedCount + 1), testing::PrintToStringParamName());

}  // namespace
}  // namespace Tandrel
