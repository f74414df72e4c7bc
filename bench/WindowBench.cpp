#include <chrono>
#include <csignal>

#include <benchmark/benchmark.h>

#include "drive/ChildProcess.h"
#include "drive/TemporaryFolder.h"
#include "engine/runtime/Strings.h"
#include "server/LocalServer.h"

namespace Tandrel {
namespace {

using Drive::ChildProcess;

constexpr int kLaunches = 7;

/// A display and a server for the programs that are measured in a real window, one at a time.
struct Bench {
    std::vector<std::string> Yardstick() const {
        return {ChildProcess::Sibling("velvetine-yardstick"), ChildProcess::Sibling("resources")};
    }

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
            ChildProcess program(command, {display.Variable()});
            while (const auto line = program.ReadLine()) {
                const std::vector<std::string> words = Words(*line);
                if (words.size() == 2) state.counters[words[0]] = ParseFloat(words[1]);
            }
            if (program.Wait() != 0) state.SkipWithError("The program failed");
        }
    }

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
BENCHMARK_CAPTURE(WindowGame, HomeAndChapter, "chapter")->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(WindowGame, TwentyTrips, "trips")->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(WindowGame, StillScreens, "still")->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace Tandrel
