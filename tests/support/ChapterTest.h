#pragma once

#include <string>
#include <vector>

#include "support/FixtureBook.h"
#include "support/GameTest.h"

namespace Tandrel {

/// Turns a script with one "Actor | Line" or "Actor | Line | Expression" to a row into JSON. An actor that starts with
/// "@" makes a command, and a row that starts with "{" is taken as it stands.
std::string ScriptJson(std::string_view rows);

enum class BookKind { Served, BuiltIn };

/// A paid option and a free one, each with a line of its own.
inline const std::string kPaidOrFree = R"(
    @choice  | creates a1 20 Paid
    @choice  | creates a2 0 Free
    @choice  | shows
    @Choice  | a1
    Ben      | Inside.
    @story   | ends
    @Choice  | a2
    Ben      | Outside.
)";

/// The whole game with a book of the test's own, whose cast is Player, Anna and Ben.
class ChapterTest : public GameTest {
protected:
    using GameTest::GameTest;

    /// Makes the book, before the first frame. The script is each of its three chapters.
    void WriteBook(std::string_view rows, BookKind kind = BookKind::Served);
    /// Goes to the home screen, logged in, and from there towards the chapter.
    void GoHome();
    void OpenChapter(int chapter = 1);
    /// All of that, up to the chapter's first line.
    void Play(std::string_view rows, BookKind kind = BookKind::Served, int chapter = 1);
    /// Quits, and starts the game again with the same book.
    void Restart();

    /// Waits until a dialog window has written this text, and `Read` then taps it away.
    void AwaitLine(std::string_view text);
    void Read(std::string_view text);
    /// Waits until the option or answer with this label can be tapped, and taps it.
    void Choose(std::string_view label);
    /// Closes what a refused payment has opened.
    void DismissRefusal();
    /// Waits for the notice with this text, and closes it.
    void DismissNotice(std::string_view text);

    /// The story's position, and the positions of the lines executed since the test began.
    int Line() const;
    std::vector<int> ExecutedLines();
    int Gems() const;

    FixtureBook m_book;

private:
    void InstallBook();

    TemporaryFolder m_resourceFolder;
};

/// For a test that plays its script as a served book and as a built-in one.
class BothKindsTest : public ChapterTest, public testing::WithParamInterface<BookKind> {};

inline void PrintTo(BookKind kind, std::ostream* stream) {
    *stream << (kind == BookKind::Served ? "Served" : "BuiltIn");
}

inline auto BothKinds() {
    return testing::Values(BookKind::Served, BookKind::BuiltIn);
}

}  // namespace Tandrel
