#pragma once

#include <functional>
#include <optional>
#include <random>
#include <string_view>

#include "drive/Driver.h"

namespace Tandrel::Drive {

/// Someone who knows the way through the game and reads by taps. Whatever waits in vain throws.
class Reader {
public:
    /// The seed decides which options are taken.
    explicit Reader(Driver& driver, std::uint32_t seed = 1) : m_driver(driver), m_random(seed) {}

    /// From a launch to the start screen, answering the consent form and the language panel where they show.
    void ReachStart();
    /// From a launch to the home screen.
    void LaunchToHome();
    /// Taps something that moves the story on, or lets a frame pass when there is nothing.
    void TapOn();
    /// Taps on until the condition holds.
    void ReadUntil(const std::function<bool()>& condition);
    bool IsAtChapterEnd() const;
    /// Goes home through the chapter's settings page.
    void LeaveChapter();

    /// Waits until that screen is active and the loading screen has gone.
    void AwaitScreen(int index);
    /// Waits until the target can be tapped, and taps it.
    void Tap(std::string_view target);

private:
    std::optional<Seen> WayOn();
    void Await(const std::function<bool()>& condition, std::string_view what);

    Driver& m_driver;
    std::mt19937 m_random;
};

}  // namespace Tandrel::Drive
