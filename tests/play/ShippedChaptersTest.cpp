#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <set>

#include <nlohmann/json.hpp>

#include "core/app/ScreenIndex.h"
#include "core/app/StoryPlayer.h"
#include "drive/OpenChapter.h"
#include "drive/Reader.h"
#include "engine/io/JsonReader.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Strings.h"
#include "engine/ui/Text.h"
#include "story/player/Routes.h"
#include "story/player/Script.h"
#include "story/player/StoryKeys.h"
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
    std::string script;
};

void PrintTo(const Chapter& chapter, std::ostream* stream) {
    *stream << ReplaceAll(chapter.folder, "-", "_") << "_" << chapter.number;
}

std::vector<Chapter> EveryChapter() {
    std::vector<Chapter> chapters;
    for (const Bake::BookSource& book : ShippedBooks()) {
        for (int number = 1; number <= std::ssize(book.chapters); ++number) {
            chapters.push_back({book.folder.filename(), book.id, number, book.chapters[number - 1].script});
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

/// The language of the shelves that hold a book; English for a book on none, as the built-in ones are.
int LanguageOfBook(const std::string& folder) {
    const nlohmann::json catalogue = nlohmann::json::parse(std::ifstream(ContentFolder() / "books" / "catalogue.json"));
    for (const nlohmann::json& shelf : catalogue.at("shelves")) {
        const nlohmann::json& books = shelf.at("books");
        if (std::find(books.begin(), books.end(), folder) != books.end()) return shelf.at("language").get<int>();
    }
    return 0;
}

bool IsFault(const Drive::LogLine& line) {
    const auto isInLine = [&](std::string_view text) { return Contains(line.text, text); };
    if (line.level == Log::Level::Error) return std::ranges::none_of(kHarmlessErrors, isInLine);
    if (line.level == Log::Level::Warning) return std::ranges::any_of(kWarningsOfFaults, isInLine);
    return line.level == Log::Level::Exception;
}

/// Whether the story waits on the reader at this line, when it comes to it.
bool WaitsOnTheReader(const Content::Plot& plot) {
    if (plot.IsType("dialog")) return true;
    if (!plot.IsCommand()) return false;
    const std::string verb = plot.Verb();
    for (const char* actor : {"@tips", "@comicbox", "@headphonebox", "@prologue", "@prologuechoice"}) {
        if (plot.IsActor(actor)) return true;
    }
    for (const char* actor : {"@choice", "@clothes", "@hair", "@skincolor"}) {
        if (plot.IsActor(actor) && verb == "shows") return true;
    }
    return (plot.IsActor("@req") && plot.Text().starts_with("fades in")) ||
           (plot.IsActor("@phone call") && (verb == "dials" || verb == "from")) ||
           (plot.IsActor("@story") && verb == "asks");
}

/// The lines of a script where the story waits on the reader, on any way through it.
std::set<int> LinesThatWait(const std::string& scriptJson) {
    auto plots = JsonReader::Parse<std::vector<Content::Plot>>(scriptJson);
    for (int id = 0; Content::Plot & plot : plots) plot.id = id++;
    const Story::Script script(plots);
    const Story::Routes routes(script);
    std::set<int> reached;
    for (std::vector<int> next{0}; !next.empty();) {
        const int line = next.back();
        next.pop_back();
        if (line >= script.Size() || routes.IsMarker(line) || !reached.insert(line).second) continue;
        std::ranges::copy(routes.LinesAfter(line), std::back_inserter(next));
    }
    std::erase_if(reached, [&](int line) { return !WaitsOnTheReader(*script.At(line)); });
    return reached;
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

/// Without a fault, and with every text whole. A translated book is read in its own language; the others, whose
/// chapters speak English, in each language in turn, so that the chapter's own texts are seen in all three. Each
/// chapter takes one of the phone's shapes in turn.
TEST_P(ShippedChapter, IsReadToItsEndWithoutAFault) {
    const std::vector<Chapter> chapters = EveryChapter();
    const auto position =
        std::ranges::find(chapters, GetParam().folder + std::to_string(GetParam().number),
                          [](const Chapter& chapter) { return chapter.folder + std::to_string(chapter.number); });
    const auto turn = static_cast<int>(position - chapters.begin());
    constexpr float kHeights[] = {1920, 2400, 1440};
    m_options.size = {1080, kHeights[turn % 3]};
    Restart();
    const int language = LanguageOfBook(GetParam().folder);
    Preferences::SetInt("LanguageIndex", language == 0 ? turn / 3 % 3 : language);
    LaunchIntoChapter();
    std::set<std::string> cut;
    Drive::Reader reader(Game());
    reader.ReadUntil([&] {
        for (const Drive::Seen& seen : Game().Tree()) {
            const Ref<Text> label = seen.object->GetComponent<Text>();
            if (label && label->IsTruncated()) cut.insert(seen.object->Path() + ": " + *seen.Label());
        }
        return reader.IsAtChapterEnd();
    });
    EXPECT_THAT(Faults(), testing::IsEmpty());
    EXPECT_THAT(cut, testing::IsEmpty()) << "Cut short in language " << Preferences::GetInt("LanguageIndex")
                                         << ", 1080x" << m_options.size.y;
}

/// A reader who quits and comes back. The long run quits wherever the story waits on a reader, on every route that a
/// few readers of different minds take, each on a phone of their own, and who take the same options again after each
/// resume; the short run quits now and then on one route.
class ResumedChapter : public ShippedChapter {
protected:
    /// Reads one route from the chapter's start, quitting once on each line where the story waits that is not in
    /// `m_quitLines` yet. Gives how many lines it added.
    int QuitOnEveryNewWait(std::uint32_t seed) {
        m_random.seed(seed);
        StartAfresh();
        RememberEarlierChapters();
        LaunchIntoChapter();
        m_routeTaken.clear();
        const std::size_t before = m_quitLines.size();
        int quitLine = -1;
        m_cameBack = true;
        for (int line = -1; ReadToNextWait(line); line = Line()) {
            m_cameBack = m_cameBack || Line() == quitLine;
            if (!m_quitLines.insert(Line()).second) continue;
            // The story may also stop a while on lines where it waits for itself, as when a chat opens.
            EXPECT_TRUE(m_cameBack || !WaitsHere(quitLine) || !WaitsHere(Line()))
                << "Resuming after quitting on line " << quitLine << " came to line " << Line()
                << " without coming back to it";
            EXPECT_THAT(Faults(), testing::IsEmpty()) << "Reading on after quitting on line " << quitLine;
            if (HasFailure()) return 0;
            quitLine = Line();
            Restart();
            LaunchIntoChapter();
            m_cameBack = Line() == quitLine;
            EXPECT_THAT(Faults(), testing::IsEmpty()) << "Resuming after quitting on line " << quitLine;
            if (HasFailure()) return 0;
        }
        EXPECT_TRUE(m_cameBack || !WaitsHere(quitLine))
            << "Resuming after quitting on line " << quitLine << " came to the end without coming back to it";
        EXPECT_THAT(Faults(), testing::IsEmpty()) << "Reading to the end after quitting on line " << quitLine;
        return static_cast<int>(m_quitLines.size() - before);
    }

    /// Reads on from a line to the next one on which the story waits. False when the chapter ends first.
    bool ReadToNextWait(int from) {
        TakeWhatIsOffered();
        Drive::Reader reader(Game(), m_random());
        reader.ReadUntil([&] { return Line() != from || reader.IsAtChapterEnd(); });
        for (int before = -1; std::exchange(before, Line()) != Line();) Step(10);
        return !reader.IsAtChapterEnd();
    }

    /// Sets half of the flags that the chapter tests, as choices in the chapters before would have.
    void RememberEarlierChapters() {
        for (const nlohmann::json& row : Rows()) {
            const std::vector<std::string> words = Split(row.value("Line", ""), ' ');
            if (row.value("Actor", "") == "@story" && words.size() == 4 && words[1] == "if" && m_random() % 2) {
                Preferences::SetInt(Story::Keys::Flag(GetParam().bookId, words[2]), 1);
            }
        }
    }

    /// Where the story offers options or styles, takes what this route took there last, until it comes back to the line
    /// it quit on; else one that no route has taken yet, or else any.
    void TakeWhatIsOffered() {
        // The style window and the options come in slowly.
        for (int frame = 0; frame < kFramesForStyles && IsStyleOffer(Line()) && !CanTap("m_selRightStyleBtn");
             ++frame) {
            Step();
        }
        for (int frame = 0; frame < kFramesForStyles && IsOffer(Line()) && Options().empty(); ++frame) {
            // A chat shows its answers once the reader taps where they would type.
            if (CanTap("m_inputfieldButton")) Game().Tap("m_inputfieldButton");
            Step();
        }
        const auto taken = m_cameBack ? m_routeTaken.end() : m_routeTaken.find(Line());
        if (CanTap("m_selRightStyleBtn") && Sees("commentText")) {
            const auto turn = [&] {
                Game().Tap("m_selRightStyleBtn");
                Step(kFramesToTurn);
            };
            if (taken != m_routeTaken.end()) {
                for (int turns = 0; turns < kMostStyles && TextOf("commentText") != taken->second; ++turns) turn();
                EXPECT_EQ(TextOf("commentText"), taken->second) << "The style offer on line " << Line();
                return;
            }
            for (int turns = 0; turns < kMostStyles && m_taken.contains(TextOf("commentText")); ++turns) turn();
            // Every style has been taken by some route.
            if (!m_taken.insert(TextOf("commentText")).second) {
                for (auto turns = m_random() % kMostStyles; turns > 0; --turns) turn();
            }
            m_routeTaken[Line()] = TextOf("commentText");
            return;
        }
        const std::vector<Drive::Seen> tree = Game().Tree();
        const std::vector<Drive::Seen> options = Options(tree);
        if (options.empty()) return;
        const auto labels = [&](const Drive::Seen& option) { return LabelsWithin(tree, option.rect); };
        if (taken != m_routeTaken.end()) {
            const auto same = std::ranges::find(options, taken->second, labels);
            if (same != options.end()) return Game().TapAt(same->rect.Center());
            ADD_FAILURE() << "Line " << Line() << " no longer offers " << taken->second;
            return;
        }
        auto option =
            std::ranges::find_if(options, [&](const Drive::Seen& seen) { return !m_taken.contains(labels(seen)); });
        if (option == options.end()) option = options.begin() + m_random() % options.size();
        m_taken.insert(labels(*option));
        m_routeTaken[Line()] = labels(*option);
        Game().TapAt(option->rect.Center());
    }

    static std::vector<Drive::Seen> Options(const std::vector<Drive::Seen>& tree) {
        std::vector<Drive::Seen> options;
        std::ranges::copy_if(tree, std::back_inserter(options), [](const Drive::Seen& seen) {
            return seen.IsTappable() && (seen.object->name == "buyBtn" || seen.object->name == "choiceBtn");
        });
        return options;
    }

    std::vector<Drive::Seen> Options() { return Options(Game().Tree()); }

    bool IsOffer(int line) {
        return ToLower(Rows().at(line).value("Actor", "")) == "@choice" && Rows().at(line).value("Line", "") == "shows";
    }

    bool WaitsHere(int line) {
        if (m_waits.empty()) m_waits = LinesThatWait(GetParam().script);
        return m_waits.contains(line);
    }

    bool IsStyleOffer(int line) {
        const std::string actor = ToLower(Rows().at(line).value("Actor", ""));
        return actor == "@clothes" || actor == "@hair" || actor == "@skincolor";
    }

    const nlohmann::json& Rows() {
        if (m_rows.empty()) m_rows = nlohmann::json::parse(GetParam().script);
        return m_rows;
    }

    static std::string LabelsWithin(const std::vector<Drive::Seen>& tree, const Rect& area) {
        std::string labels;
        for (const Drive::Seen& seen : tree) {
            if (seen.Label() && area.Contains(seen.rect.Center())) labels += *seen.Label() + "|";
        }
        return labels;
    }

    static constexpr int kMostStyles = 6;
    static constexpr int kFramesToTurn = 30;
    static constexpr int kFramesForStyles = 120;

    nlohmann::json m_rows;
    std::set<int> m_quitLines;
    std::set<int> m_waits;
    /// The labels of the options and styles that a route has taken.
    std::set<std::string> m_taken;
    /// What the route being read took at the line of each offer, the last time it came there.
    std::map<int, std::string> m_routeTaken;
    /// Whether the route has come back to the line it quit on last. A reader who takes the same options again does.
    bool m_cameBack = true;
};

constexpr int kMostRoutes = 16;
/// The long run stops taking new routes once this many in a row found no new line to quit on.
constexpr int kFruitlessRoutes = 4;

TEST_P(ResumedChapter, IsFinishedByAReaderWhoKeepsQuitting) {
    if (IsLongRun()) {
        int routes = 0;
        for (int fruitless = 0; routes < kMostRoutes && fruitless < kFruitlessRoutes && !HasFailure(); ++routes) {
            fruitless = QuitOnEveryNewWait(static_cast<std::uint32_t>(routes + 1)) > 0 ? 0 : fruitless + 1;
        }
        std::cout << "Quit and resumed on " << m_quitLines.size() << " lines over " << routes << " routes:";
        for (const int line : m_quitLines) std::cout << " " << line;
        std::cout << "\n";
        std::vector<int> missed;
        std::ranges::set_difference(LinesThatWait(GetParam().script), m_quitLines, std::back_inserter(missed));
        EXPECT_THAT(missed, testing::IsEmpty()) << "No route came to these lines";
        return;
    }
    LaunchIntoChapter();
    int quits = 0;
    for (int furthest = -1; ReadPast(furthest + static_cast<int>(m_random() % kMostLinesBetweenQuits)); ++quits) {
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
