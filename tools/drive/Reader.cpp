/*
 * Plays the game by looking for tappable objects and tapping them. `Await` underlies the fixed
 * routes, stepping until a condition holds, while `ReadUntil` repeats `TapOn`, which picks its
 * target through `WayOn`. Both give up by throwing after a bounded number of rounds.
 */
#include "drive/Reader.h"

#include <algorithm>
#include <stdexcept>

#include "core/app/SceneController.h"
#include "core/app/ScreenIndex.h"
#include "core/app/StoryPlayer.h"
#include "engine/runtime/Screens.h"

namespace Tandrel::Drive {
namespace {

// 30 * 60 gives 1800, which is half a minute of game time when each round is one frame.
constexpr int kPatientFrames = 30 * Driver::kFramesPerSecond;

/// What moves a story on, the most pressing first.
constexpr std::string_view kWaysOn[] = {"buyBtn",         "choiceBtn",          "confirmNameBtn",
                                        "m_answerButton", "m_inputfieldButton", "nextPlotBtn",
                                        "nextPlotButton", "m_proceedButton",    "m_boxCollider2D"};

int CurrentLine() {
    const App::StoryPlayer* player = App::StoryPlayer::Find();
    // -1 stands for no player, so entering or leaving a story also counts as a change of line.
    return player ? player->plotIndex : -1;
}

}  // namespace

void Reader::Await(const std::function<bool()>& condition, std::string_view what) {
    for (int frame = 0; !condition(); ++frame, m_driver.Step()) {
        if (frame > kPatientFrames) throw std::runtime_error(fmt::format("Waited in vain for {}", what));
    }
}

void Reader::AwaitScreen(int index) {
    const auto isThere = [index] {
        return Screens::ActiveIndex() == index && !App::SceneController::instance->isLoading;
    };
    Await(isThere, fmt::format("screen {}", index));
}

void Reader::Tap(std::string_view target) {
    Await([&] { return m_driver.FindTappable(target).has_value(); }, target);
    // No frame passes between the wait and this tap, so the target just found is still there.
    m_driver.Tap(target);
}

void Reader::ReachStart() {
    // The condition itself taps: either form may show up in any round, or not at all, and is
    // answered when it does.
    const auto reachesStart = [this] {
        for (const char* answer : {"consentAccept", "languageConfirm"}) {
            if (m_driver.FindTappable(answer)) m_driver.Tap(answer);
        }
        return m_driver.FindTappable("startButton").has_value();
    };
    Await(reachesStart, "the start button");
}

void Reader::LaunchToHome() {
    ReachStart();
    Tap("startButton");
    AwaitScreen(App::kHomeScreen);
}

std::optional<Seen> Reader::WayOn() {
    const std::vector<Seen> tree = m_driver.Tree();
    for (const std::string_view name : kWaysOn) {
        std::vector<Seen> ways;
        // Compares exact names, not paths or actions. The first name with a tappable object wins,
        // so "buyBtn" is taken even while "nextPlotBtn" can be tapped.
        std::ranges::copy_if(tree, std::back_inserter(ways),
                             [name](const Seen& seen) { return seen.object->name == name && seen.IsTappable(); });
        // Objects sharing a name, such as several choices, are picked from at random. The
        // generator advances only here, so the same seed and the same screens give the same route.
        if (!ways.empty()) return ways[m_random() % ways.size()];
    }
    return std::nullopt;
}

void Reader::TapOn() {
    const auto way = WayOn();
    // Taps the object that was picked by its place. A tap by name would take the topmost match and
    // undo the random choice.
    way ? m_driver.TapAt(way->rect.Center()) : m_driver.Step();
}

void Reader::ReadUntil(const std::function<bool()>& condition) {
    for (int tries = 0, line = CurrentLine(); !condition(); TapOn()) {
        tries = std::exchange(line, CurrentLine()) == CurrentLine() ? tries + 1 : 0;
        if (tries > kPatientFrames) throw std::runtime_error(fmt::format("The story is stuck on line {}", line));
    }
}

bool Reader::IsAtChapterEnd() const {
    return m_driver.FindTappable("continueBtn").has_value();
}

void Reader::LeaveChapter() {
    Tap("settingsBtn");
    Tap("backToHomeBtn");
    AwaitScreen(App::kHomeScreen);
}

}  // namespace Tandrel::Drive
