/*
 * Measures whole programs in a real window, each launched as a child process on a virtual display.
 * One kind of benchmark times a launch until the program prints an awaited line; the other lets it
 * run to its end and turns the figures it prints into counters. The yardstick goes through both,
 * to give the game's numbers something to be compared with. The last benchmark also sets a limit,
 * on how much a slow link may add to the waits.
 */
#include <algorithm>
#include <chrono>
#include <csignal>
#include <map>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "drive/ChildProcess.h"
#include "drive/SlowLink.h"
#include "drive/TemporaryFolder.h"
#include "engine/runtime/Strings.h"
#include "server/LocalServer.h"

namespace Tandrel {
namespace {

using Drive::ChildProcess;

constexpr int kLaunches = 7;
/// Of a phone that is new each time, on each network.
constexpr int kWaitLaunches = 3;
/// What a slow link may add to a wait, in its round trips.
constexpr int kMostAddedRoundTrips = 8;

/// A display and a server for the programs that are measured in a real window, one at a time.
struct Bench {
    std::vector<std::string> Yardstick() const {
        return {ChildProcess::Sibling("velvetine-yardstick"), ChildProcess::Sibling("resources")};
    }

    // The clock starts before the process does, so its start-up counts, and stops before the kill.
    // The caller must register with UseManualTime for the set time to be used.
    void TimeFirstPicture(benchmark::State& state, const std::vector<std::string>& command,
                          const std::string& line) const {
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            ChildProcess program(command, {display.Variable()});
            program.AwaitLine(line);
            state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            program.Signal(SIGKILL);
        }
    }

    void CollectFigures(benchmark::State& state, const std::vector<std::string>& command) const {
        for (auto _ : state) {
            const auto figures = Figures(command);
            if (!figures) return state.SkipWithError("The program failed");
            for (const auto& [name, value] : *figures) state.counters[name] = value;
        }
    }

    /// What the program reports, one "name value" a line; nothing when it fails.
    std::optional<std::map<std::string, double>> Figures(const std::vector<std::string>& command) const {
        ChildProcess program(command, {display.Variable()});
        std::map<std::string, double> figures;
        // Output is read to its end before Wait, so the program cannot block on a full pipe. Only
        // lines of exactly two words count: "peakMiB 90.5" is a figure, while "The first picture
        // is up" is passed over.
        while (const auto line = program.ReadLine()) {
            const std::vector<std::string> words = Words(*line);
            if (words.size() == 2) figures[words[0]] = ParseFloat(words[1]);
        }
        if (program.Wait() != 0) return std::nullopt;
        return figures;
    }

    // The order matters: the server keeps its data inside the folder, so it is built after the
    // folder and destroyed before it.
    Drive::VirtualDisplay display;
    TemporaryFolder folder;
    Server::LocalServer server{{.dataFolder = folder.Path() / "server"}};
};

void WindowYardstickFirstPicture(benchmark::State& state) {
    const Bench bench;
    bench.TimeFirstPicture(state, bench.Yardstick(), "first picture");
}
BENCHMARK(WindowYardstickFirstPicture)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kLaunches);

void WindowGameFirstPicture(benchmark::State& state) {
    // Made once for all launches, so whatever one launch stores in the data folder is there for
    // the next.
    const Bench bench;
    const std::vector<std::string> game{ChildProcess::Sibling("velvetine"),
                                        "--verbose",
                                        "--size",
                                        "720x1280",
                                        "--data-dir",
                                        bench.folder.Path(),
                                        "--server",
                                        bench.server.Url()};
    bench.TimeFirstPicture(state, game, "first picture");
}
BENCHMARK(WindowGameFirstPicture)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kLaunches);

void WindowYardstick(benchmark::State& state) {
    const Bench bench;
    bench.CollectFigures(state, bench.Yardstick());
}
BENCHMARK(WindowYardstick)->Unit(benchmark::kSecond)->Iterations(1);

void WindowGame(benchmark::State& state, const char* walk) {
    const Bench bench;
    bench.CollectFigures(state, {ChildProcess::Sibling("velvetine-probe"), bench.server.Url(), walk});
}
// The probe has no branch for "chapter": any walk other than waits, still or trips ends up
// scrolling the home screen and reading a chapter.
BENCHMARK_CAPTURE(WindowGame, HomeAndChapter, "chapter")->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(WindowGame, TwentyTrips, "trips")->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(WindowGame, StillScreens, "still")->Unit(benchmark::kSecond)->Iterations(1);

// Sorts its own copy. The values must not be empty; for an even count it gives the upper of the
// middle two, so 1, 2, 3, 4 gives 3.
double Median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

/// The waits after the start button and after Play, over loopback and over a slow link, each the median of a few new
/// phones. The link may add no more than its round trips explain.
void WindowGameWaits(benchmark::State& state) {
    const Bench bench;
    const Drive::SlowLink link(bench.server.Url());
    const std::pair<std::string, std::string> networks[] = {{"loopback", bench.server.Url()}, {"link", link.Url()}};
    for (auto _ : state) {
        std::map<std::string, std::vector<double>> samples;
        for (int launch = 0; launch < kWaitLaunches; ++launch) {
            // The networks take turns within each launch, so a machine that slows down over time
            // weighs on both. The probe makes its own data folder, which is what makes each phone
            // new.
            for (const auto& [network, url] : networks) {
                const auto figures = bench.Figures({ChildProcess::Sibling("velvetine-probe"), url, "waits", network});
                if (!figures) return state.SkipWithError("The program failed");
                for (const auto& [name, value] : *figures) samples[name].push_back(value);
            }
        }
        for (const auto& [name, values] : samples) state.counters[name] = Median(values);
    }
    // An error hides the counters, so its message tells them all.
    std::string figures;
    bool isTooSlow = false;
    for (const std::string wait : {"StartToHome", "PlayToFirstLine"}) {
        // These names must match what the probe reports, network name first, as in
        // "loopbackStartToHomeMs". A counter that is not there would be created and read as 0.
        const double overLoopback = state.counters["loopback" + wait + "Ms"];
        const double overLink = state.counters["link" + wait + "Ms"];
        // With 500 ms over loopback, 900 ms over the link and a round trip of 100, the link adds 4
        // round trips. Exactly 8 still passes.
        const double roundTrips = (overLink - overLoopback) / static_cast<double>(link.RoundTrip().count());
        state.counters[wait + "AddedRoundTrips"] = roundTrips;
        isTooSlow = isTooSlow || roundTrips > kMostAddedRoundTrips;
        figures +=
            fmt::format(" {}: {:.0f} ms, {:.0f} ms, {:.1f} round trips.", wait, overLoopback, overLink, roundTrips);
    }
    if (isTooSlow) state.SkipWithError(("The slow link adds more than its round trips explain." + figures).c_str());
}
BENCHMARK(WindowGameWaits)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace Tandrel
