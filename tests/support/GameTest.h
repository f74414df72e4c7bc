#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>

#include "drive/Driver.h"
#include "drive/TemporaryFolder.h"

namespace Tandrel {

/// The whole game on a fresh phone with its own server, played by taps. No frame has run when a test begins. A helper
/// that waits in vain throws, which fails the test with the end of the game's log.
class GameTest : public testing::Test {
protected:
    static constexpr double kPatience = 30;

    explicit GameTest(Drive::Driver::Options options = {});

    Drive::Driver& Game() { return *m_driver; }
    /// Quits, and starts again on the same phone and server data with `m_options`.
    void Restart();
    /// Quits, and starts again on a phone and a server that have never been used.
    void StartAfresh();

    void Step(int frames = 1) { Game().Step(frames); }
    void StepSeconds(double seconds);
    void StepUntil(const std::function<bool()>& condition, std::string_view what, double seconds = kPatience);
    /// Steps until the condition holds, which must be from `seconds` to a second more after `since`, a moment of
    /// `Clock::RealTime()`. That clock moves a frame's length with each step, however long the step took.
    void AwaitAfter(double since, double seconds, const std::function<bool()>& condition, std::string_view what);
    /// Waits until that screen is active and the loading screen has gone.
    void AwaitScreen(int index);
    /// From a launch to the home screen, answering the consent form and the language panel where they show.
    void LaunchToHome();
    /// Waits until the target can be tapped, and taps it.
    void Tap(std::string_view target);
    /// Taps what can be tapped once the page has been scrolled far enough.
    void ScrollAndTap(std::string_view target);

    bool CanTap(std::string_view target) { return Game().FindTappable(target).has_value(); }
    bool Sees(std::string_view target);
    /// Whether a visible label contains the text.
    bool SeesText(std::string_view text);
    /// The label of the topmost visible object that matches. Throws when there is none.
    std::string TextOf(std::string_view target);

    /// What went to outside services since the last time, each as "service name".
    std::vector<std::string> TakeEventNames();

    /// Everything logged since the test began.
    const std::vector<Drive::LogLine>& LogLines();
    bool WasLogged(std::string_view text);
    /// The errors that ended a task, a routine or a callback.
    std::vector<std::string> Exceptions();

    TemporaryFolder m_dataFolder;
    Drive::Driver::Options m_options;

private:
    [[noreturn]] void WaitedInVain(std::string_view what);

    std::vector<Drive::LogLine> m_log;
    std::optional<Drive::Driver> m_driver;
};

}  // namespace Tandrel
