// Plays the game in a real window and reports what that costs. The server is another process, so that it is not
// counted.

#include <algorithm>
#include <chrono>
#include <numeric>
#include <thread>

#include "Usage.h"
#include "core/app/SceneController.h"
#include "core/app/ScreenIndex.h"
#include "drive/OpenChapter.h"
#include "drive/Reader.h"
#include "drive/TemporaryFolder.h"
#include "engine/Window.h"
#include "engine/graphics/Drawable.h"
#include "engine/io/Preferences.h"

namespace Tandrel::Bench {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr Vec2 kSize{kWindowWidth, kWindowHeight};
constexpr auto kBook = "Offline1";
constexpr int kTrips = 20;
constexpr int kTapsPerTrip = 12;
/// Long enough for a line to be written.
constexpr int kFramesPerTap = 40;

double MillisecondsSince(SteadyClock::time_point start) {
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
}

/// One figure for each frame outside the loading screen, in milliseconds.
struct Frames {
    void ReportAs(const std::string& screen) {
        std::ranges::sort(ownWork);
        Report((screen + "OwnWorkP99Ms").c_str(), ownWork[ownWork.size() * 99 / 100]);
        Report((screen + "LongestFrameMs").c_str(), std::ranges::max(whole));
        Report((screen + "FrameProcessorMs").c_str(),
               std::reduce(processor.begin(), processor.end()) / double(processor.size()));
    }

    std::vector<double> ownWork;
    std::vector<double> whole;
    std::vector<double> processor;
};

class Probe {
public:
    explicit Probe(const std::string& server)
        : m_driver({.dataFolder = m_folder.Path(), .server = server, .size = kSize}) {
        m_driver.aroundFrame = [this](const std::function<void()>& runFrame) { Measure(runFrame); };
        Preferences::SetInt("ISFIRSTPLAY", 1);
        m_reader.LaunchToHome();
    }

    void MeasureStillHome() {
        m_driver.Step(kMeasuredFrames);
        const double before = ProcessorSeconds();
        const auto start = SteadyClock::now();
        for (int frame = 1; frame <= kMeasuredFrames; ++frame) {
            m_driver.Step();
            std::this_thread::sleep_until(
                start + std::chrono::microseconds(frame * 1'000'000 / Drive::Driver::kFramesPerSecond));
        }
        Report("homeStillPercent", (ProcessorSeconds() - before) * 1000 / MillisecondsSince(start) * 100);
    }

    void MeasureScrolling() {
        m_frames = {};
        const Vec2 low = kSize * Vec2{0.5f, 0.8f};
        const Vec2 high = kSize * Vec2{0.5f, 0.3f};
        for (const auto& [from, to] : {std::pair{low, high}, {low, high}, {high, low}, {high, low}}) {
            m_driver.Drag(from, to);
            m_driver.Step(kFramesPerTap);
        }
        m_frames.ReportAs("home");
    }

    void MeasureChapter() {
        EnterChapter(1);
        m_frames = {};
        while (!m_reader.IsAtChapterEnd()) ReadOn();
        m_frames.ReportAs("chapter");
        Report("peakMiB", MemoryMiB("VmHWM:"));
    }

    void MeasureTrips() {
        for (int trip = 1; trip <= kTrips; ++trip) {
            EnterChapter(1);
            for (int tap = 0; tap < kTapsPerTrip; ++tap) ReadOn();
            m_reader.LeaveChapter();
            m_frames = {};
            if (trip == 2) Report("afterTrip2MiB", MemoryMiB("VmRSS:"));
        }
        Report("afterTrip20MiB", MemoryMiB("VmRSS:"));
    }

private:
    void EnterChapter(int chapter) {
        Drive::OpenChapter(m_driver, kBook, chapter);
        m_reader.AwaitScreen(App::kChapterScreen);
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
        m_window.Show(m_list);
        m_driver.TakeLog();
        if (App::SceneController::instance->isLoading) return;
        m_frames.ownWork.push_back(ownWork);
        m_frames.whole.push_back(MillisecondsSince(start));
        m_frames.processor.push_back((ProcessorSeconds() - processorBefore) * 1000);
    }

    TemporaryFolder m_folder;
    Window m_window{{.title = "Velvetine", .size = kSize}};
    Drive::Driver m_driver;
    Drive::Reader m_reader{m_driver};
    DrawList m_list;
    Frames m_frames;
};

}  // namespace
}  // namespace Tandrel::Bench

int main(int, char** argv) {
    Tandrel::Bench::Probe probe(argv[1]);
    if (std::string_view(argv[2]) == "trips") {
        probe.MeasureTrips();
        return 0;
    }
    probe.MeasureStillHome();
    probe.MeasureScrolling();
    probe.MeasureChapter();
}
