/*
 * Plays the built program in a real window by mouse and keyboard, with a driven game as its map.
 * The driven game walks through the opening screens first, and the centre of each button on the
 * way is kept as text. The window then opens at the same 270x480 size, uses the driven game's
 * local server, and is clicked at those places until its log shows that each step took. Last, the
 * driven game restarts on the window's data folder to read what was saved.
 */
#include <csignal>

#include "core/app/PreferenceKeys.h"
#include "drive/ChildProcess.h"
#include "drive/Reader.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/Strings.h"
#include "server/LocalServer.h"
#include "story/player/StoryKeys.h"
#include "support/GameTest.h"

namespace Tandrel {
namespace {

using Drive::ChildProcess;

constexpr int kMostAttempts = 1000;

/// The program that players run, on an X display of its own. The driven game beside it only shows where things are.
class RealWindow : public GameTest {
protected:
    RealWindow() : GameTest({.size = {270, 480}}) {}

    // Gives the target's centre in whole pixels, as the "x y" that mousemove takes: (135.4, 240.6)
    // becomes "135 241". The half second between finding the target and measuring it gives a
    // moving layout time to settle.
    std::string PlaceOf(const char* target) {
        StepUntil([&] { return CanTap(target); }, target);
        StepSeconds(0.5);
        const Vec2 center = Game().FindTappable(target)->rect.Center();
        return fmt::format("{:.0f} {:.0f}", center.x, center.y);
    }

    // The search waits until a window with exactly this title exists, and %1 in the commands
    // stands for that window.
    void Xdotool(const std::string& commands) {
        ChildProcess(Words("xdotool search --sync --name ^Velvetine$ " + commands), {m_display.Variable()}).Wait();
    }

    void Click(const std::string& place) { Xdotool("mousemove --window %1 " + place + " click 1"); }

    /// The window runs on real time, so a player's patience takes the place of a stepped clock.
    void RepeatUntilLogged(const std::function<void()>& act, const char* text) {
        // The log is read before each act, so text that is already there means no act at all. A
        // log file not yet written reads as empty.
        for (int attempt = 0; attempt < kMostAttempts; ++attempt, act()) {
            if (Contains(Files::Read(m_phone / "velvetine.log").value_or(""), text)) return;
        }
        throw std::runtime_error(fmt::format("The game never logged {}", text));
    }

    Drive::VirtualDisplay m_display;
    std::filesystem::path m_phone = m_dataFolder.Path() / "window";
};

TEST_F(RealWindow, IsPlayedIntoAChapterResizedAndClosedWithThePositionSaved) {
    const std::string consent = PlaceOf("consentDecline");
    Tap("consentDecline");
    const std::string language = PlaceOf("languageConfirm");
    Tap("languageConfirm");
    const std::string start = PlaceOf("startButton");
    Tap("startButton");
    const std::string book = PlaceOf("m_offlineBookBtn1");
    Tap("m_offlineBookBtn1");
    Drive::Reader reader(Game());
    reader.ReadUntil([this] { return CanTap("choiceBtn"); });
    const std::string choice = PlaceOf("choiceBtn");
    reader.ReadUntil([this] { return CanTap("confirmNameBtn"); });
    const std::string field = PlaceOf("m_inputfield");

    // The graphics driver keeps memory until the process ends.
    ChildProcess game({ChildProcess::Sibling("velvetine"), "--size", "270x480", "--data-dir", m_phone, "--server",
                       Game().LocalServer()->Url()},
                      {m_display.Variable(), "ASAN_OPTIONS=detect_leaks=0", "LC_ALL=C.UTF-8"});
    RepeatUntilLogged([&] { Click(consent); }, "Privacy options");
    RepeatUntilLogged([&] { Click(language), Click(start); }, "GameStart_Click");
    RepeatUntilLogged([&] { Click(book); }, "Check _chapterId");
    RepeatUntilLogged([&] { Click(choice); }, "] @prologueclose");
    RepeatUntilLogged([&] { Click(field); }, "ShowUIEnterName");
    Click(field);
    Xdotool("windowfocus --sync %1 key Z o e Return");
    Xdotool("windowsize --sync %1 400 400");
    // The recorded places belong to the 270x480 layout, so after the resize a plain point inside
    // 400x400 is clicked.
    RepeatUntilLogged([&] { Click("200 300"); }, "] @skincolor");
    game.Signal(SIGTERM);
    EXPECT_EQ(game.ReadLine(), std::nullopt) << "the terminal stays quiet";
    EXPECT_EQ(game.Wait(), 0);

    // Only after Wait has seen the window's process end does the driven game open the same folder.
    m_options.dataFolder = m_phone;
    Restart();
    EXPECT_THAT(Preferences::GetString(Story::Keys::PlayerName("Offline1")), testing::EndsWith("Zoe"));
    EXPECT_GT(Preferences::GetInt(App::Keys::PlotOfChapter("Offline1", 1)), 3);
}

}  // namespace
}  // namespace Tandrel
