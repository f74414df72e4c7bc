/*
 * Plays the game at random from a seed and checks that the home screen can still be reached.
 * Spells of random gestures, typing, pauses, clock changes, network loss and relaunches alternate
 * with a search for the way home, which taps the most promising button it sees. Choices are drawn
 * from one generator that keeps running across relaunches, and a hook around each frame counts the
 * frames that decide when a spell and the whole run end.
 */
#include <random>

#include "core/app/SceneController.h"
#include "core/app/ScreenIndex.h"
#include "core/utility/LocalTime.h"
#include "drive/Reader.h"
#include "engine/io/Application.h"
#include "engine/runtime/Screens.h"
#include "engine/runtime/Strings.h"
#include "support/GameTest.h"
#include "support/LongRun.h"

namespace Tandrel {
namespace {

const int kSeedCount = IsLongRun() ? 50 : 2;
const int kFramesPerSeed = IsLongRun() ? 20'000 : 4'000;
/// How long the player fidgets before being asked to find the way home.
constexpr int kFramesPerSpell = 2'000;
// Each try is followed by 10 frames, so the player has at least 4,000 frames to get home.
constexpr int kTriesToGetHome = 400;
constexpr double kDay = 24 * 60 * 60;

/// Parts of the names of the buttons that lead towards home, the most direct first.
constexpr std::string_view kWaysHome[] = {
    "backToHomeBtn", "leaveChapterBtn", "ButtonRetry", "consentAccept", "languageConfirm", "startButton",
    "OkBtn",         "Cancel",          "lose",        "ackBtn",        "backToBookBtn",   "m_offlineBookBtn3",
    "continueBtn",   "settingsBtn"};
// Besides a plain name: a blank, markup, format placeholders, a script-like @, characters of
// several bytes, a path, and quotes with a backslash.
constexpr const char* kTypedTexts[] = {"Isaline", " ", "<b>", "{0} %s", "@Player", "Zoë 愛 🌹", "../..", "\"'\\"};
constexpr const char* kKeys[] = {"Backspace", "Return", "Escape", "Left", "Delete"};

/// A player who does anything at any moment. The parameter is the seed.
class RestlessPlayerTest : public GameTest, public testing::WithParamInterface<int> {
protected:
    // The body runs after the members are initialised, so the frame that Begin steps is counted
    // from zero.
    RestlessPlayerTest() : GameTest({.seed = static_cast<std::uint32_t>(GetParam())}) { Begin(); }

    void Fidget() {
        // The limits are cumulative, so an action's weight is the gap to the limit before it:
        // tapping a button has 70 chances in 200, a relaunch only one.
        const int roll = Below(200);
        if (roll < 70) return TapAnyButton();
        if (roll < 80) return DoubleTap();
        if (roll < 90) return Game().TapAt(AnyPoint());
        if (roll < 102) return Game().Drag(AnyPoint(), AnyPoint());
        if (roll < 108) return Game().Type(AnyOf(kTypedTexts));
        if (roll < 112) return Game().PressKey(AnyOf(kKeys));
        if (roll < 116) return LookAway();
        // Moves the clock by -1 to +2.99 days. A draw of 37 gives -63 hundredths of a day, or
        // -54,432 seconds.
        if (roll < 120) return Game().MoveWallClock((Below(400) - 100) * kDay / 100);
        // Rolls 120 and 121 cut the network and 122 to 129 restore it, so it is more often there
        // than not.
        if (roll < 130) return Application::SetNetworkReachable(roll >= 122);
        if (roll < 131) return Relaunch();
        if (roll < 165) return ReadOn();
        Step(Below(60));
    }

    /// With the network back, and without a restart.
    void FindTheWayHome() {
        Application::SetNetworkReachable(true);
        // The step sits in the loop header so that it also runs after the continue below, which
        // gives a screen without buttons time to change.
        for (int tries = 0; !IsAtHome(); ++tries, Step(10)) {
            ASSERT_LT(tries, kTriesToGetHome) << Whereabouts();
            const std::vector<Drive::Seen> buttons = Buttons();
            if (buttons.empty()) continue;
            // A stray tap now and then answers a window that has no plain way out.
            Game().TapAt((Below(5) == 0 ? AnyOf(buttons) : WayHome(buttons)).rect.Center());
        }
    }

    // Counts on through relaunches, as Begin does not reset it.
    int m_frames = 0;

private:
    // Runs after every launch, so that each one starts at the same date and time and has its
    // frames counted.
    void Begin() {
        Clock::SetNow(LocalTime::ParseShort("05/30/2027 18:30:00").value());
        Game().aroundFrame = [this](const auto& runFrame) {
            ++m_frames;
            runFrame();
        };
        Step();
    }

    void Relaunch() {
        Restart();
        Begin();
    }

    // Gives 0 to limit - 1. The limit must not be zero, so callers check that a list has entries
    // before they pick from it.
    int Below(std::size_t limit) { return static_cast<int>(m_random() % limit); }
    // Braces evaluate from left to right, so x is always drawn before y and a seed gives the same
    // point.
    Vec2 AnyPoint() { return {float(Below(m_options.size.x)), float(Below(m_options.size.y))}; }

    template <class Range>
    std::ranges::range_value_t<Range> AnyOf(const Range& range) {
        return range[Below(std::size(range))];
    }

    std::vector<Drive::Seen> Buttons() {
        std::vector<Drive::Seen> buttons = Game().Tree();
        std::erase_if(buttons, [](const Drive::Seen& seen) { return !seen.IsTappable(); });
        return buttons;
    }

    Vec2 AnyButton() {
        const std::vector<Drive::Seen> buttons = Buttons();
        return buttons.empty() ? AnyPoint() : AnyOf(buttons).rect.Center();
    }

    void TapAnyButton() { Game().TapAt(AnyButton()); }

    // The point is chosen once, so the second tap lands there even if the first has moved or
    // closed the button.
    void DoubleTap() {
        const Vec2 point = AnyButton();
        Game().TapAt(point);
        Game().TapAt(point);
    }

    void LookAway() {
        Game().SetPaused(true);
        Game().MoveWallClock(Below(600));
        Game().SetPaused(false);
    }

    /// Chance alone would seldom open a book, or get far in one.
    void ReadOn() {
        // One call taps at most one of these, so getting from home into a chapter takes several
        // calls.
        for (const char* target : {"startButton", "playButton", "offlineBook1"}) {
            if (CanTap(target)) return Game().Tap(target);
        }
        if (Screens::ActiveIndex() != App::kChapterScreen) return;
        // The reader's own seed comes from the same generator, so its choices also follow from the
        // test's seed.
        Drive::Reader reader(Game(), m_random());
        for (int taps = Below(120); taps > 0; --taps) reader.TapOn();
    }

    bool IsAtHome() {
        return Screens::ActiveIndex() == App::kHomeScreen && !App::SceneController::instance->isLoading &&
               CanTap("m_gemBtn");
    }

    Drive::Seen WayHome(const std::vector<Drive::Seen>& buttons) {
        // The ways are the outer loop, so the order of kWaysHome decides and not that of the tree:
        // backToHomeBtn wins over a settingsBtn listed before it.
        for (const std::string_view way : kWaysHome) {
            for (const Drive::Seen& button : buttons) {
                if (Contains(button.object->name + button.Action(), way)) return button;
            }
        }
        return AnyOf(buttons);
    }

    std::string Whereabouts() {
        std::string text =
            fmt::format("Stuck at frame {} on screen {}{}, with these buttons:", m_frames, Screens::ActiveIndex(),
                        App::SceneController::instance->isLoading ? ", loading" : "");
        for (const Drive::Seen& button : Buttons()) text += "\n  " + button.object->Path();
        text += "\nThe errors so far:";
        for (const std::string& error : Exceptions()) text += "\n  " + error;
        return text;
    }

    std::mt19937 m_random{m_options.seed};
};

TEST_P(RestlessPlayerTest, BreaksNothingAndAlwaysFindsTheWayHome) {
    while (m_frames < kFramesPerSeed) {
        for (const int end = m_frames + kFramesPerSpell; m_frames < end;) Fidget();
        // A failed ASSERT leaves only the function it stands in, so the check here is what ends
        // the test.
        ASSERT_NO_FATAL_FAILURE(FindTheWayHome());
    }
}

// Range leaves out its end, so a short run has seeds 1 and 2.
INSTANTIATE_TEST_SUITE_P(Seeds, RestlessPlayerTest, testing::Range(1, kSeedCount + 1),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace Tandrel
