/*
 * Turns short text rows into a book, puts it where the running game will find it, and plays it
 * through the game's own windows. `Play` chains the steps: write the book, go home, open the
 * chapter, and wait for the log to say that it has loaded. The helpers for lines, options and
 * notices wait for their target to appear before they tap.
 */
#include "support/ChapterTest.h"

#include <nlohmann/json.hpp>

#include "core/account/AccountHandler.h"
#include "core/app/SceneController.h"
#include "core/app/ScreenIndex.h"
#include "core/content/BookId.h"
#include "drive/OpenChapter.h"
#include "engine/runtime/Screens.h"
#include "engine/runtime/Strings.h"
#include "engine/ui/Text.h"
#include "story/player/StoryHandler.h"

namespace Tandrel {
namespace {

constexpr int kChapterCount = 3;

// Missing cells become empty and cells beyond the third are dropped: "Ben | Inside." gives a
// dialog with actor "Ben", line "Inside." and an empty expression.
nlohmann::json LineJson(std::string_view row) {
    if (row.starts_with('{')) return nlohmann::json::parse(row);
    std::vector<std::string> cells = Split(row, '|');
    cells.resize(3);
    return {{"Type", row.starts_with('@') ? "command" : "dialog"},
            {"Actor", Trim(cells[0])},
            {"Line", Trim(cells[1])},
            {"Expression", Trim(cells[2])}};
}

}  // namespace

std::string ScriptJson(std::string_view rows) {
    auto script = nlohmann::json::array();
    for (const std::string& row : Split(rows, '\n')) {
        // Blank rows are left out, so a position in the story counts just the rows with text, from
        // 0.
        if (!Trim(row).empty()) script.push_back(LineJson(Trim(row)));
    }
    return script.dump();
}

void ChapterTest::WriteBook(std::string_view rows, BookKind kind) {
    if (kind == BookKind::BuiltIn) m_book.id = "Offline2";
    m_book.scripts.assign(kChapterCount, ScriptJson(rows));
    // `insert` keeps entries that are already there, so a test can set another look for a name
    // before this call.
    m_book.cast.insert({{"Player", "heroine"}, {"Anna", "zuri"}, {"Ben", "rowan"}});
    InstallBook();
}

void ChapterTest::InstallBook() {
    if (Content::IsBuiltInBook(m_book.id)) return Package(m_book, m_resourceFolder.Path());
    Publish(*Game().LocalServer(), m_book);
}

void ChapterTest::GoHome() {
    if (Screens::ActiveIndex() < App::kHomeScreen) LaunchToHome();
    AwaitScreen(App::kHomeScreen);
}

void ChapterTest::OpenChapter(int chapter) {
    GoHome();
    Drive::OpenChapter(Game(), m_book.id, chapter);
}

void ChapterTest::Play(std::string_view rows, BookKind kind, int chapter) {
    WriteBook(rows, kind);
    OpenChapter(chapter);
    StepUntil([&] { return WasLogged(" End of Loading !!! "); }, "the first line");
}

void ChapterTest::Restart() {
    GameTest::Restart();
    // `Game()` now stands for a new driver, so the book is installed again, before the first
    // frame.
    InstallBook();
}

void ChapterTest::AwaitLine(std::string_view text) {
    const auto isWritten = [&] {
        const auto button = Game().FindTappable("nextPlotBtn");
        return button && button->object->Parent()->Find("m_dialogLabel")->GetComponent<Text>()->GetText() == text;
    };
    StepUntil(isWritten, text);
}

void ChapterTest::Read(std::string_view text) {
    AwaitLine(text);
    Game().Tap("nextPlotBtn");
}

void ChapterTest::Choose(std::string_view label) {
    const auto tapIfOffered = [&] {
        const std::vector<Drive::Seen> tree = Game().Tree();
        for (const Drive::Seen& button : tree) {
            if (!button.Matches("buyBtn") && !button.Matches("choiceBtn")) continue;
            if (button.object->GetComponentInChildren<Text>()->PlainText() != label || !button.IsTappable()) continue;
            // Several options share one object name, so the tap goes to the place of the button
            // whose label matched.
            Game().TapAt(button.rect.Center());
            return true;
        }
        return false;
    };
    StepUntil(tapIfOffered, label);
}

void ChapterTest::DismissRefusal() {
    StepUntil([&] { return CanTap("closeOfferBtn") || CanTap("closeGemsBtn"); }, "the refusal");
    if (CanTap("closeOfferBtn")) Tap("closeOfferBtn");
    Tap("closeGemsBtn");
}

void ChapterTest::DismissNotice(std::string_view text) {
    StepUntil([&] { return SeesText(text); }, text);
    Tap("noticeOkBtn");
    StepSeconds(0.5);
}

int ChapterTest::Line() const {
    return Story::StoryHandler::Existing()->plotIndex;
}

std::vector<int> ChapterTest::ExecutedLines() {
    constexpr std::string_view kPrefix = "[Plot ";
    std::vector<int> lines;
    for (const Drive::LogLine& line : LogLines()) {
        // `stoi` stops at the first character that is no digit, so whatever follows the number is
        // ignored.
        if (line.text.starts_with(kPrefix)) lines.push_back(std::stoi(line.text.substr(kPrefix.size())));
    }
    return lines;
}

// The game's own count, which can differ from the server's while a payment is unheard.
int ChapterTest::Gems() const {
    return Account::AccountHandler::Instance()->user->gems;
}

}  // namespace Tandrel
