#include <algorithm>
#include <random>

#include "core/app/ScreenIndex.h"
#include "core/app/StoryPlayer.h"
#include "drive/OpenChapter.h"
#include "drive/Reader.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Strings.h"
#include "support/GameTest.h"
#include "support/LongRun.h"
#include "support/ShippedBooks.h"

namespace Tandrel {
namespace {

constexpr float kHurriedTimeScale = 12;
constexpr int kMostLinesBetweenQuits = 70;

/// The story logs these as errors when all is well. The last is the download that "@sfx stops" seems to ask for.
constexpr std::string_view kHarmlessErrors[] = {"Call Clothes Change Now", "ChangeClothes",   "背音同樣既名",
                                                "Load SkinColorNumber",    "Load HairNumber", "Load ClothesNumber",
                                                "globalKey stops "};
constexpr std::string_view kWarningsOfFaults[] = {"Plot[", "Cannot get", "has no expression", "No particle vfx",
                                                  "handler error"};

struct Chapter {
    std::string folder;
    std::string bookId;
    int number = 1;
};

void PrintTo(const Chapter& chapter, std::ostream* stream) {
    *stream << ReplaceAll(chapter.folder, "-", "_") << "_" << chapter.number;
}

std::vector<Chapter> EveryChapter() {
    std::vector<Chapter> chapters;
    for (const Bake::BookSource& book : ShippedBooks()) {
        for (int number = 1; number <= std::ssize(book.chapters); ++number) {
            chapters.push_back({book.folder.filename(), book.id, number});
        }
    }
    return chapters;
}

/// A short run resumes in one built-in book and one from the server.
std::vector<Chapter> ResumedChapters() {
    std::vector<Chapter> chapters = EveryChapter();
    if (IsLongRun()) return chapters;
    std::erase_if(chapters, [](const Chapter& chapter) {
        return chapter.number != 2 || (chapter.folder != "floor-sixty-two" && chapter.folder != "keeper-of-gales");
    });
    return chapters;
}

bool IsFault(const Drive::LogLine& line) {
    const auto isInLine = [&](std::string_view text) { return Contains(line.text, text); };
    if (line.level == Log::Level::Error) return std::ranges::none_of(kHarmlessErrors, isInLine);
    if (line.level == Log::Level::Warning) return std::ranges::any_of(kWarningsOfFaults, isInLine);
    return line.level == Log::Level::Exception;
}

class ShippedChapter : public GameTest, public testing::WithParamInterface<Chapter> {
protected:
    void LaunchIntoChapter() {
        LaunchToHome();
        Drive::OpenChapter(Game(), GetParam().bookId, GetParam().number);
        AwaitScreen(App::kChapterScreen);
        Clock::SetTimeScale(kHurriedTimeScale);
    }

    static int Line() { return App::StoryPlayer::Find()->plotIndex; }

    /// Reads to the first line after this one on which the story waits. False when the chapter ends first.
    bool ReadPast(int line) {
        Drive::Reader reader(Game(), m_random());
        reader.ReadUntil([&] { return Line() > line || reader.IsAtChapterEnd(); });
        for (int before = -1; std::exchange(before, Line()) != Line();) Step(10);
        return !reader.IsAtChapterEnd();
    }

    std::vector<std::string> Faults() {
        std::vector<std::string> texts;
        for (const Drive::LogLine& line : LogLines()) {
            if (IsFault(line)) texts.push_back(line.text);
        }
        return texts;
    }

    std::mt19937 m_random{1};
};

TEST_P(ShippedChapter, IsReadToItsEndWithoutAFault) {
    LaunchIntoChapter();
    Drive::Reader reader(Game());
    reader.ReadUntil([&] { return reader.IsAtChapterEnd(); });
    EXPECT_THAT(Faults(), testing::IsEmpty());
}

class ResumedChapter : public ShippedChapter {};

TEST_P(ResumedChapter, IsFinishedByAReaderWhoKeepsQuitting) {
    const auto linesToReadOn = [&] { return IsLongRun() ? 0 : static_cast<int>(m_random() % kMostLinesBetweenQuits); };
    LaunchIntoChapter();
    int quits = 0;
    for (int furthest = -1; ReadPast(furthest + linesToReadOn()); ++quits) {
        furthest = Line();
        Restart();
        LaunchIntoChapter();
        ASSERT_THAT(Faults(), testing::IsEmpty()) << "After quitting on line " << furthest;
    }
    EXPECT_GT(quits, 0);
    EXPECT_THAT(Faults(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Books, ShippedChapter, testing::ValuesIn(EveryChapter()), testing::PrintToStringParamName());
INSTANTIATE_TEST_SUITE_P(Books, ResumedChapter, testing::ValuesIn(ResumedChapters()),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace Tandrel
