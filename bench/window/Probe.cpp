// Plays the game in a real window and reports what that costs. The server is another process, so that it is not
// counted.

#include <algorithm>
#include <chrono>
#include <map>
#include <numeric>

#include "Usage.h"
#include "core/app/SceneController.h"
#include "core/app/ScreenIndex.h"
#include "drive/OpenChapter.h"
#include "drive/Reader.h"
#include "drive/TemporaryFolder.h"
#include "engine/Window.h"
#include "engine/graphics/Drawable.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Screens.h"
#include "engine/ui/Input.h"
#include "launch/Game.h"

namespace Tandrel::Bench {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr Vec2 kSize{kWindowWidth, kWindowHeight};
constexpr auto kBook = "Offline1";
/// A book that comes from the server, with its first chapter.
constexpr auto kOnlineBook = "6761a0000000000000000001";
/// Longer than anything that a player may be kept waiting for.
constexpr double kLongestWaitSeconds = 60;
constexpr int kTrips = 20;
constexpr int kTapsPerTrip = 12;
/// Long enough for a line to be written.
constexpr int kFramesPerTap = 40;
/// Long enough for what a screen does as it comes up to be over.
constexpr double kSettleSeconds = 3;
constexpr double kStillSeconds = 10;

double MillisecondsSince(SteadyClock::time_point start) {
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
}

/// One figure for each frame of a screen outside the loading screen, in milliseconds.
struct Frames {
    void ReportAs(const std::string& screen) const {
        if (whole.empty()) return;
        std::vector<double> sorted = ownWork;
        std::ranges::sort(sorted);
        Report((screen + "OwnWorkP99Ms").c_str(), sorted[sorted.size() * 99 / 100]);
        Report((screen + "LongestFrameMs").c_str(), std::ranges::max(whole));
        // The yardstick draws every frame, so only frames that drew compare with it.
        if (drawnProcessor.empty()) return;
        Report((screen + "DrawnFrameProcessorMs").c_str(),
               std::reduce(drawnProcessor.begin(), drawnProcessor.end()) / double(drawnProcessor.size()));
        Report((screen + "DrawnFramePercent").c_str(), 100.0 * double(drawnProcessor.size()) / double(whole.size()));
    }

    std::vector<double> ownWork;
    std::vector<double> whole;
    std::vector<double> drawnProcessor;
};

class Probe {
public:
    explicit Probe(const std::string& server)
        : m_driver({.dataFolder = m_folder.Path(), .server = server, .size = kSize}) {
        m_driver.aroundFrame = [this](const std::function<void()>& runFrame) { Measure(runFrame); };
        Preferences::SetInt("ISFIRSTPLAY", 1);
    }

    void ReachStart() { m_reader.ReachStart(); }
    void LaunchToHome() { m_reader.LaunchToHome(); }

    /// Leaves the game to its own window on the screen that shows, as a player who looks away would.
    void MeasureStill(const std::string& screen) {
        m_window.RunFor(m_driver.Game(), kSettleSeconds);
        const double before = ProcessorSeconds();
        const std::uint64_t firstFrame = Clock::Frame();
        const auto start = SteadyClock::now();
        m_window.RunFor(m_driver.Game(), kStillSeconds);
        const double seconds = MillisecondsSince(start) / 1000;
        Report((screen + "StillPercent").c_str(), (ProcessorSeconds() - before) / seconds * 100);
        Report((screen + "StillFramesPerSecond").c_str(), double(Clock::Frame() - firstFrame) / seconds);
    }

    void MeasureScrolling() {
        const Vec2 low = kSize * Vec2{0.5f, 0.8f};
        const Vec2 high = kSize * Vec2{0.5f, 0.3f};
        for (const auto& [from, to] : {std::pair{low, high}, {low, high}, {high, low}, {high, low}}) {
            m_driver.Drag(from, to);
            m_driver.Step(kFramesPerTap);
        }
    }

    void MeasureChapter() {
        EnterChapter(1);
        while (!m_reader.IsAtChapterEnd()) ReadOn();
        Report("peakMiB", MemoryMiB("VmHWM:"));
    }

    void MeasureTrips() {
        for (int trip = 1; trip <= kTrips; ++trip) {
            EnterChapter(1);
            for (int tap = 0; tap < kTapsPerTrip; ++tap) ReadOn();
            m_reader.LeaveChapter();
            if (trip == 2) Report("afterTrip2MiB", MemoryMiB("VmRSS:"));
        }
        Report("afterTrip20MiB", MemoryMiB("VmRSS:"));
    }

    /// Times, in the game's own loop, what a player waits for after the start button and after Play. Each figure goes
    /// out under the name of the network.
    void MeasureWaits(const std::string& network) {
        ReachStart();
        const double toHome = TimeInOwnLoop("startButton", [] { return IsShowing(App::kHomeScreen); });
        m_reader.Tap(kOnlineBook);
        m_reader.ReadUntil([this] { return m_driver.FindTappable("playButton").has_value(); });
        m_driver.TakeLog();
        const auto hasRunALine = [this] {
            return std::ranges::any_of(m_driver.TakeLog(),
                                       [](const auto& line) { return line.text.starts_with("[Plot "); });
        };
        const double toFirstLine = TimeInOwnLoop("playButton", hasRunALine);
        Report((network + "StartToHomeMs").c_str(), toHome);
        Report((network + "PlayToFirstLineMs").c_str(), toFirstLine);
    }

    void ReportFrames() const {
        m_frames.at(App::kStartScreen).ReportAs("start");
        m_frames.at(App::kHomeScreen).ReportAs("home");
        m_frames.at(App::kChapterScreen).ReportAs("chapter");
    }

private:
    void EnterChapter(int chapter) {
        Drive::OpenChapter(m_driver, kBook, chapter);
        m_reader.AwaitScreen(App::kChapterScreen);
    }

    static bool IsShowing(int screen) {
        return Screens::ActiveIndex() == screen && !App::SceneController::instance->isLoading;
    }

    /// Taps the target, and runs the game in its own loop until the condition holds. Gives the milliseconds that took.
    double TimeInOwnLoop(std::string_view target, const std::function<bool()>& isThere) {
        const auto seen = m_driver.FindTappable(target);
        if (!seen) throw std::runtime_error(fmt::format("Nothing tappable is called {}", target));
        Input::QueuePress(seen->rect.Center());
        Input::QueueRelease(seen->rect.Center());
        const auto start = SteadyClock::now();
        bool isOver = false;
        m_window.RunFor(m_driver.Game(), kLongestWaitSeconds, [&] { return isOver = isThere(); });
        if (!isOver) throw std::runtime_error(fmt::format("Waited in vain after a tap on {}", target));
        return MillisecondsSince(start);
    }

    void ReadOn() {
        m_reader.TapOn();
        m_driver.Step(kFramesPerTap);
    }

    void Measure(const std::function<void()>& runFrame) {
        const double processorBefore = ProcessorSeconds();
        const auto start = SteadyClock::now();
        runFrame();
        Drawable::DrawAll(m_list);
        const double ownWork = MillisecondsSince(start);
        const bool drew = m_window.Show(m_list);
        m_driver.TakeLog();
        if (App::SceneController::instance->isLoading) return;
        Frames& frames = m_frames[Screens::ActiveIndex()];
        frames.ownWork.push_back(ownWork);
        frames.whole.push_back(MillisecondsSince(start));
        if (drew) frames.drawnProcessor.push_back((ProcessorSeconds() - processorBefore) * 1000);
    }

    TemporaryFolder m_folder;
    Window m_window{{.title = "Velvetine", .size = kSize}};
    Drive::Driver m_driver;
    Drive::Reader m_reader{m_driver};
    DrawList m_list;
    std::map<int, Frames> m_frames{{App::kStartScreen, {}}, {App::kHomeScreen, {}}, {App::kChapterScreen, {}}};
};

}  // namespace
}  // namespace Tandrel::Bench

int main(int, char** argv) {
    Tandrel::Bench::Probe probe(argv[1]);
    const std::string_view walk = argv[2];
    if (walk == "waits") {
        probe.MeasureWaits(argv[3]);
        return 0;
    }
    if (walk == "still") {
        probe.ReachStart();
        probe.MeasureStill("start");
        probe.LaunchToHome();
        probe.MeasureStill("home");
        return 0;
    }
    probe.LaunchToHome();
    if (walk == "trips") {
        probe.MeasureTrips();
        return 0;
    }
    probe.MeasureScrolling();
    probe.MeasureChapter();
    probe.ReportFrames();
}
