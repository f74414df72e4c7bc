/*
 * Reads books, translations and source code, and gathers what is wrong as lines of text instead of
 * stopping at the first fault, so an empty list means that nothing was found. One Proofreader
 * takes a book's chapters in order, because style offers made in one chapter may be used in a
 * later one. It checks the lines one by one and then follows the chapter's routes to its endings.
 * Translated books are reduced to their commands, with the cast under the original names, and
 * compared with the original by longest common subsequence. Keys are looked up in the translation
 * table once for each language.
 */
#include "support/Proofreader.h"

#include <algorithm>
#include <map>
#include <regex>
#include <set>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "bake/Files.h"
#include "bake/ScriptAssets.h"
#include "core/app/TranslationTable.h"
#include "engine/graphics/skeleton/SkeletonData.h"
#include "engine/io/Resources.h"
#include "engine/runtime/Strings.h"
#include "story/player/Routes.h"
#include "support/ShippedBooks.h"

namespace Tandrel {
namespace {

using Content::Plot;
using Faults = std::vector<std::string>;

// IsAmong lowers the word but not the list, so entries must be in lower case, with no space around
// the commas. The space inside "@dialog box" belongs to the word.
constexpr auto kCommandWords =
    "@bg,@bgm,@camera,@choice,@clearflag,@clothes,@clothesassign,@clothesassignwing,@clotheschangenow,@comicbox,"
    "@dialog box,@flag,@hair,@hairassign,@headphonebox,@hold,@icon,@messenger,@particlevfx,@phone call,@prologue,"
    "@prologuebasestyle,@prologuechoice,@prologuechoicestyle,@prologueclose,@req,@sfx,@skinassign,@skincolor,@story,"
    "@stylejumper,@tag,@tips,@userplayerskin,@vfx";
constexpr auto kStageDirections = "enters,leaves,superleaves,shakes,changes";
constexpr auto kStoryVerbs = "jumps,asks,ends";
// An entry's place is the language number given to `TranslationTable::Find`, so the order must
// follow the table's.
constexpr std::string_view kLanguages[] = {"English", "Portuguese", "Spanish"};

/// Each kind of style: the word that offers it, the word that puts a stored pick back, and its list in figure.json.
constexpr struct {
    std::string_view offer, assign, list;
} kStyleKinds[] = {
    {"@clothes", "@clothesassign", "clothes"}, {"@hair", "@hairassign", "hair"}, {"@skincolor", "@skinassign", "skin"}};

bool IsAmong(std::string_view word, std::string_view list) {
    // Compares whole entries, so "enter" is not found in "enters,leaves".
    return std::ranges::count(Split(list, ','), ToLower(word)) > 0;
}

// Gives an empty word past the end, so a line that is too short ends in a named fault and not in a
// read out of range.
std::string Word(const Plot& plot, std::size_t index) {
    const std::vector<std::string> words = plot.Words();
    return index < words.size() ? words[index] : "";
}

std::vector<Plot> PlotsOf(const std::string& script) {
    std::vector<Plot> plots;
    for (const nlohmann::json& line : nlohmann::json::parse(script)) {
        // The number of plots so far becomes the id, so ids start at 0 and equal the line's place
        // in the chapter. Blank lines count too. A missing field reads as empty text.
        plots.push_back({static_cast<int>(plots.size()), line.value("Type", ""), line.value("Expression", ""),
                         line.value("Actor", ""), line.value("Line", "")});
    }
    return plots;
}

/// Goes through one book, chapter by chapter.
class Proofreader {
public:
    explicit Proofreader(const Bake::BookSource& book) : m_book(book) {}

    Faults Read() {
        for (const Bake::BookSource::Chapter& chapter : m_book.chapters) {
            // Raised before reading, so the first chapter is reported as 1, while lines are
            // reported from 0.
            ++m_chapter;
            ReadChapter(PlotsOf(chapter.script));
        }
        return m_faults;
    }

private:
    // Adds a fault unless the check held. Checking goes on either way, so one line can bring
    // several faults.
    void Expect(bool isSound, const Plot& plot, std::string_view fault, std::string_view name) {
        if (isSound) return;
        m_faults.push_back(fmt::format("{}, chapter {}, line {}: {} \"{}\"", m_book.folder.filename().string(),
                                       m_chapter, plot.id, fault, name));
    }

    void ReadChapter(const std::vector<Plot>& plots) {
        // Script and routes cover the whole chapter before its first line is checked, so a jump
        // may name a tag further down.
        const Story::Script script(plots);
        const Story::Routes routes(script);
        // True from a messenger or phone call line until one that ends it. Speakers in between
        // need no figure and are not checked for being on stage.
        bool isOffStage = false;
        m_unseen.clear();
        for (const Plot& plot : plots) {
            if (script.IsBlank(plot.id)) continue;
            // A line without an expression passes.
            const bool hasExpression = plot.Expression.empty() || m_rig->FindAnimation(plot.Expression);
            Expect(hasExpression, plot, "no expression", plot.Expression);
            if (!plot.IsCommand()) {
                Expect(plot.IsType("dialog"), plot, "unknown type", *plot.Type);
                const bool hasFigure = isOffStage || plot.IsActor("Narrator") || m_book.cast.contains(plot.Speaker());
                Expect(hasFigure, plot, "no figure for", plot.Speaker());
                if (!isOffStage) CheckSpeakerIsSeen(plot);
                continue;
            }
            // Any verb but "ends" counts as being in the call, and other commands leave the state
            // alone.
            if (plot.IsActor("@messenger") || plot.IsActor("@phone call")) isOffStage = plot.Verb() != "ends";
            if (ClearsStage(plot)) m_unseen.clear();
            // Kept without the "@", to compare with the speaker of a later dialog line. This verb
            // is not among those that ClearsStage accepts, so the name stays until something else
            // clears it.
            if (plot.Speaker().starts_with('@') && Word(plot, 0) == "superLeaves") m_unseen = plot.Speaker().substr(1);
            CheckWords(plot);
            CheckAssets(plot);
            // Lines are read in order, so an offer is known only to the lines after it: an
            // assignment or a style jump that comes before its offer is a fault.
            CheckStyles(plot, routes);
            CheckMarkers(plot, script, routes);
        }
        // Runs after the lines, since an ending is a property of the whole chapter and not of one
        // line.
        CheckEndings(script, routes);
    }

    /// A built-in book's offer brings the heroine on, so the line that it keeps up must be hers or the narrator's.
    /// And one who was removed at once still counts as on stage, so their next line would come from nobody.
    void CheckSpeakerIsSeen(const Plot& plot) {
        const bool keepsLineUp = Contains(plot.Text(), "!CHOICE!");
        const bool isHeroineOrNarrator = plot.IsActor("Player") || plot.IsActor("Narrator");
        // Applies to built-in books and to lines with the "!CHOICE!" mark. Other lines pass
        // whoever speaks.
        Expect(!m_book.IsBuiltIn() || !keepsLineUp || isHeroineOrNarrator, plot, "an offer sends off", plot.Speaker());
        Expect(m_unseen.empty() || plot.Speaker() != m_unseen, plot, "unseen after superLeaves,", plot.Speaker());
        // A line by somebody else ends the watch, so the removed character may speak after it.
        if (!m_unseen.empty() && plot.Speaker() != m_unseen) m_unseen.clear();
    }

    /// The lines after which nobody stands on stage.
    static bool ClearsStage(const Plot& plot) {
        const std::string text = plot.Text();
        // "fades out" must be the whole text, while more words may follow "fades in".
        return ((plot.IsActor("@bg") || plot.IsActor("@req")) && text == "fades out") ||
               (plot.IsActor("@vfx") && text.starts_with("fades in")) ||
               (plot.IsActor("@comicbox") && EqualsIgnoreCase(Word(plot, 0), "none")) ||
               (plot.Speaker().starts_with('@') && IsAmong(plot.Verb(), "enters,leaves"));
    }

    void CheckWords(const Plot& plot) {
        const std::string& word = plot.Speaker();
        // The cast comes before the command words, so a name from the cast after "@" is judged by
        // its stage direction alone.
        if (word.starts_with('@') && m_book.cast.contains(word.substr(1))) {
            return Expect(IsAmong(plot.Verb(), kStageDirections), plot, "unknown direction", plot.Verb());
        }
        Expect(IsAmong(word, kCommandWords), plot, "unknown command", word);
        if (plot.IsActor("@story")) Expect(IsAmong(plot.Verb(), kStoryVerbs), plot, "unknown verb", plot.Verb());
    }

    // Puts the one line into a book of its own and asks ScriptAssets what that book needs. A
    // missing file can then be reported at the line that names it, and the rules for what a line
    // needs stay in one place.
    void CheckAssets(const Plot& plot) {
        Bake::BookSource excerpt;
        const nlohmann::json line{{"Actor", plot.Speaker()}, {"Line", plot.Text()}};
        // `dump` escapes quotes and backslashes in the text, so the rebuilt script remains valid
        // JSON.
        excerpt.chapters.emplace_back().script = "[" + line.dump() + "]";
        const Bake::ScriptAssets assets = Bake::ScriptAssets::Of(excerpt);

        const auto expectFiles = [&](const std::set<std::string>& names, const char* folder, const char* extension) {
            for (const std::string& name : names) {
                Expect(exists(ContentFolder() / folder / (name + extension)), plot, "no asset", name);
            }
        };
        expectFiles(assets.backgrounds, "art/backgrounds", ".svg");
        expectFiles(assets.props, "art/props", ".svg");
        expectFiles(assets.overlays, "art/effects", ".svg");
        expectFiles(assets.clips, "art/clips", ".xml");
        expectFiles(assets.music, "audio/music", ".ogg");
        expectFiles(assets.sounds, "audio/sounds", ".ogg");
        for (const std::string& icon : assets.icons) {
            // "icon_player" is accepted without a file. Another icon stands for a figure:
            // "icon_ana" needs art/figures/ana/figure.json.
            Expect(icon == "icon_player" || exists(FigureFile(ReplaceAll(icon, "icon_", ""))), plot, "no asset", icon);
        }
        if (plot.IsActor("@particlevfx")) {
            // The quotes are part of the search, so "Rain" is not found in an entry called
            // "RainHeavy".
            const std::string entry = fmt::format("particleVFXName=\"{}\"", Word(plot, 1));
            Expect(Contains(m_particles, entry), plot, "no asset", Word(plot, 1));
        }
    }

    static std::filesystem::path FigureFile(const std::string& figure) {
        return ContentFolder() / "art/figures" / figure / "figure.json";
    }

    /// The entries of one list in the file of a character's figure.
    nlohmann::json ListOf(const std::string& character, std::string_view list) const {
        const auto figure = m_book.cast.find(character);
        // Somebody outside the cast gets an empty list, so a style check on them ends in a fault
        // and not in an exception.
        if (figure == m_book.cast.end()) return nlohmann::json::array();
        // `at` throws when the figure's file lacks the list.
        return nlohmann::json::parse(Bake::ReadFile(FigureFile(figure->second))).at(list);
    }

    bool HasStyle(const std::string& character, std::string_view list, const std::string& number) const {
        // Styles are numbered from 1 to the length of the list and compared as text. With three
        // styles "1", "2" and "3" pass, while "0", "4", "03" and an empty word fail.
        for (std::size_t style = ListOf(character, list).size(); style > 0; --style) {
            if (std::to_string(style) == number) return true;
        }
        return false;
    }

    void CheckStyles(const Plot& plot, const Story::Routes& routes) {
        for (const auto& kind : kStyleKinds) {
            // The offer word alone is not enough: the line must also be an option in the chapter's
            // routes.
            if (plot.IsActor(kind.offer) && routes.IsOption(plot.id)) {
                Expect(HasStyle("Player", kind.list, Word(plot, 3)), plot, "no style", Word(plot, 3));
                // With the words "creates", "Gown", "gownKey" and "2", the key "gownKey" is
                // remembered here, and the tag "Gown-2" below under the name "Gown".
                m_styleKeys.insert(Word(plot, 2));
                m_styleTags.emplace(Word(plot, 1), Word(plot, 1) + "-" + Word(plot, 3));
            }
            if (plot.IsActor(kind.assign)) ExpectStoredStyle(plot);
        }
        if (plot.IsActor("@clothesassignwing")) {
            ExpectStoredStyle(plot);
            // Searches the whole list as JSON text, so "wings" may stand anywhere in an entry.
            Expect(Contains(ListOf("Player", "drawings").dump(), "wings"), plot, "no wings for", "Player");
        }
        if (plot.IsActor("@clotheschangenow")) {
            const std::string style = Word(plot, 1);
            // The second word is either a key under which an earlier offer stores its pick, or the
            // number of a style of the character in the first word.
            Expect(m_styleKeys.contains(style) || HasStyle(Word(plot, 0), "clothes", style), plot, "no style", style);
        }
    }

    void ExpectStoredStyle(const Plot& plot) {
        // The whole text of the line is the key, so extra words after it make the check fail.
        Expect(m_styleKeys.contains(plot.Text()), plot, "no style is stored as", plot.Text());
    }

    void CheckMarkers(const Plot& plot, const Story::Script& script, const Story::Routes& routes) {
        const auto expectTag = [&](const std::string& tag) { Expect(script.Find("@tag", tag), plot, "no tag", tag); };
        // An option without a marker has nowhere to lead when it is picked.
        if (routes.IsOption(plot.id)) Expect(routes.MarkerOfOption(plot.id), plot, "no marker", Word(plot, 1));
        if (plot.IsActor("@story") && plot.Verb() == "jumps") expectTag(plot.LastWord());
        if (plot.IsActor("@stylejumper")) {
            // Any option offered under this name may be the stored pick, so each one's tag must
            // exist: after offers of "Gown-1" and "Gown-2" both tags are looked for. A name that
            // was never offered gives an empty range and one fault.
            const auto [first, last] = m_styleTags.equal_range(plot.Text());
            Expect(first != last, plot, "no offer", plot.Text());
            for (auto tag = first; tag != last; ++tag) expectTag(tag->second);
        }
    }

    /// Names the last line of each stretch that a reader can get into, and from which no way leads to an end.
    void CheckEndings(const Story::Script& script, const Story::Routes& routes) {
        const auto isEnd = [&](int line) {
            return script.IsCommand(line, "@story") && script.At(line)->Verb() == "ends";
        };
        std::map<int, std::vector<int>> ways;
        for (std::vector<int> open{0}; !open.empty();) {
            const int line = open.back();
            open.pop_back();
            // Drops places beyond the chapter, and lines already visited, without which a jump
            // back would keep the walk going forever.
            if (!script.At(line) || ways.contains(line)) continue;
            std::vector<int>& next = ways[line];
            // An ending keeps an empty list, so nothing is followed past it.
            if (!isEnd(line)) next = routes.LinesAfter(line);
            open.insert(open.end(), next.begin(), next.end());
        }

        // Grows backwards from the endings: a line joins when it is an ending or when one of its
        // next lines has joined.
        std::set<int> ending;
        const auto leadsToEnd = [&](int line) { return ending.contains(line); };
        // `exchange` resets the flag before each pass, so the loop stops after a pass that adds
        // nothing.
        for (bool hasGrown = true; std::exchange(hasGrown, false);) {
            // Going from the last line up settles forward routes in one pass: in 0, 1, 2 with an
            // ending at 2, the lines join as 2, 1, 0. A route that jumps back may need further
            // passes.
            for (auto way = ways.rbegin(); way != ways.rend(); ++way) {
                const auto& [line, next] = *way;
                // `second` is true only for a line that is new to the set, which is what lets the
                // loop come to a stop.
                if (isEnd(line) || std::ranges::any_of(next, leadsToEnd)) hasGrown |= ending.insert(line).second;
            }
        }
        for (const auto& [line, next] : ways) {
            const Plot& plot = *script.At(line);
            // An offer is left by way of its options.
            const bool isShown = plot.Verb() == "shows" && line > 0 && routes.IsOption(line - 1);
            // A line with a later line to go to is passed over, as the fault belongs further down.
            // If 4 leads to 5, 5 to 6, and 6 only back to 4, then 6 alone is named.
            const bool goesOn = std::ranges::any_of(next, [&](int to) { return to > line && script.At(to); });
            Expect(leadsToEnd(line) || isShown || goesOn, plot, "no way to the end after", plot.Text());
        }
    }

    // Only a reference, so the book must outlive its proofreader.
    const Bake::BookSource& m_book;
    /// All figures share their expressions.
    const SkeletonDataPtr m_rig = Resources::Load<SkeletonData>("Fallback/Player");
    // Read once for the whole book. `value` throws when the file cannot be read.
    const std::string m_particles = Resources::Read("templates/story/Particles.xml").value();
    int m_chapter = 0;
    /// Of the offers so far: the keys that store their picks, and by an offer's name the tags that a jump may need.
    std::set<std::string> m_styleKeys;
    // A multimap, because the options of one offer share its name and add a tag each.
    std::multimap<std::string, std::string> m_styleTags;
    /// Who was last removed at once, while nothing has cleared the stage since.
    std::string m_unseen;
    Faults m_faults;
};

}  // namespace

Faults Proofread(const Bake::BookSource& book) {
    // A new reader for each call, so no style offers or faults carry over from one book to the
    // next.
    return Proofreader(book).Read();
}

namespace {

/// How many words after a command word say what it does, before the text that a translation rewrites. The others
/// have no text.
constexpr struct {
    // An empty verb fits whatever verb the line has.
    std::string_view command, verb;
    // The verb counts as one of them, so 3 for "@choice" keeps "creates" and the two words after
    // it.
    std::size_t words;
} kTextAfter[] = {
    {"@choice", "creates", 3}, {"@clothes", "creates", 5}, {"@hair", "creates", 5}, {"@skincolor", "creates", 5},
    {"@headphonebox", "", 1},  {"@comicbox", "", 1},       {"@tips", "", 1},        {"@prologue", "", 0},
    {"@prologuechoice", "", 0}};

/// A translation may rename a character whose figure no other name shares across the two books: by a translated name,
/// the original's.
std::map<std::string, std::string> OriginalNames(const Bake::BookSource& translation,
                                                 const Bake::BookSource& original) {
    std::map<std::string, std::string> names;
    for (const auto& [name, figure] : translation.cast) {
        // A name that both books use needs no mapping.
        if (original.cast.contains(name)) continue;
        std::vector<std::string> candidates;
        for (const auto& [originalName, originalFigure] : original.cast) {
            // Only original names that the translation does not use can be the one that was
            // renamed.
            if (originalFigure == figure && !translation.cast.contains(originalName))
                candidates.push_back(originalName);
        }
        // With "Ana" in the translation and "Anna" as the only free original name for the same
        // figure, "Ana" maps to "Anna". With two free names nothing is mapped, and commands that
        // use the new name show up as differences.
        if (candidates.size() == 1) names.emplace(name, candidates.front());
    }
    return names;
}

/// What a command does, without its text and with the cast under their original names.
std::string CommandOf(const Plot& plot, const std::map<std::string, std::string>& names) {
    // Looks a word up without its "@" and puts the "@" back, so "@Ana" becomes "@Anna" and "Ana"
    // becomes "Anna". Unknown words stay as they are.
    const auto original = [&](const std::string& word) {
        const std::string name = word.starts_with('@') ? word.substr(1) : word;
        const auto found = names.find(name);
        return found == names.end() ? word : (word.starts_with('@') ? "@" : "") + found->second;
    };
    std::vector<std::string> words = plot.Words();
    for (const auto& text : kTextAfter) {
        if (plot.IsActor(text.command) && (text.verb.empty() || plot.Verb() == text.verb)) {
            // `min` keeps this from growing a short line, which would add empty words to the
            // command.
            words.resize(std::min(words.size(), text.words));
        }
    }
    // A line "@choice creates a b Go home" comes out as "@choice creates a b", so a translated
    // label makes no difference.
    std::string command = original(plot.Speaker());
    for (const std::string& word : words) command += " " + original(word);
    return command;
}

struct Command {
    // The place in its own chapter, used for reports only. Two commands are compared by `does`.
    int line = 0;
    std::string does;
};

std::vector<Command> CommandsOf(const std::string& script, const std::map<std::string, std::string>& names) {
    std::vector<Command> commands;
    for (const Plot& plot : PlotsOf(script)) {
        // Dialog is left out, so a translation may split or join spoken lines without a fault. The
        // ids still count them.
        if (plot.IsCommand()) commands.push_back({plot.id, CommandOf(plot, names)});
    }
    return commands;
}

/// For each pair of places in the two, how many commands the rest of the one shares with the rest of the other.
std::vector<std::vector<int>> SharedAfter(const std::vector<Command>& translated,
                                          const std::vector<Command>& original) {
    // The extra row and column stay 0 and stand for a side that has run out, which spares the
    // loops below a bounds check.
    std::vector<std::vector<int>> shared(translated.size() + 1, std::vector<int>(original.size() + 1));
    // Filled from the end, since a cell reads the row below it and the column to its right.
    // Testing before the decrement lets the unsigned index reach 0 and stop.
    for (std::size_t row = translated.size(); row-- > 0;) {
        for (std::size_t column = original.size(); column-- > 0;) {
            // For A C against A B C, the cell for C against B takes 1 from the C that both still
            // have, and the first cell adds the shared A, which makes 2.
            shared[row][column] = translated[row].does == original[column].does
                                      ? shared[row + 1][column + 1] + 1
                                      : std::max(shared[row + 1][column], shared[row][column + 1]);
        }
    }
    return shared;
}

/// Names each command of one chapter that the translation lacks or adds, keeping the most that the two share.
Faults CompareCommands(const std::vector<Command>& translated, const std::vector<Command>& original,
                       const std::string& where) {
    const std::size_t rows = translated.size(), columns = original.size();
    const std::vector<std::vector<int>> shared = SharedAfter(translated, original);
    Faults faults;
    const auto fault = [&](int line, std::string_view what, const std::string& does) {
        faults.push_back(fmt::format("{}, line {}: {} \"{}\"", where, line, what, does));
    };
    std::size_t row = 0, column = 0;
    // Runs until both sides are used up, so commands left over at the end of either one are named
    // too.
    while (row < rows || column < columns) {
        if (row < rows && column < columns && translated[row].does == original[column].does) {
            // Equal commands are paired at once, which never lowers the number that the two can
            // share.
            ++row, ++column;
        } else if (column < columns && (row == rows || shared[row][column + 1] >= shared[row + 1][column])) {
            // Named at the line before which it belongs.
            fault(row < rows ? translated[row].line : (rows > 0 ? translated.back().line + 1 : 0),
                  fmt::format("lacks the original's line {},", original[column].line), original[column].does);
            // Skipping in the original wins a tie, so a command that was replaced is reported
            // first as lacking and then as added. For A C against A B C, only B is reported,
            // because skipping it keeps the shared C.
            ++column;
        } else {
            // Some translated command is left here: with none left, the branch above would have
            // been taken.
            fault(translated[row].line, "adds", translated[row].does);
            ++row;
        }
    }
    return faults;
}

}  // namespace

Faults ProofreadTranslatedBooks(const std::vector<Bake::BookSource>& books) {
    Faults faults;
    for (const Bake::BookSource& book : books) {
        // A book that names no original is not a translation and has nothing to be compared with.
        if (book.original.empty()) continue;
        const std::string folder = book.folder.filename().string();
        const auto original = std::ranges::find_if(
            books, [&](const Bake::BookSource& other) { return other.folder.filename() == book.original; });
        if (original == books.end()) {
            faults.push_back(fmt::format("{}: no original \"{}\"", folder, book.original));
            // The other books are still checked.
            continue;
        }
        // Reported once for the book. The chapters that both have are compared all the same.
        if (book.chapters.size() != original->chapters.size()) {
            faults.push_back(fmt::format("{}: chapter count {}, and {} in \"{}\"", folder, book.chapters.size(),
                                         original->chapters.size(), book.original));
        }
        const std::map<std::string, std::string> names = OriginalNames(book, *original);
        // Left empty, so the original's commands keep their own names.
        const std::map<std::string, std::string> same;
        for (std::size_t chapter = 0; chapter < std::min(book.chapters.size(), original->chapters.size()); ++chapter) {
            const Faults found = CompareCommands(CommandsOf(book.chapters[chapter].script, names),
                                                 CommandsOf(original->chapters[chapter].script, same),
                                                 fmt::format("{}, chapter {}", folder, chapter + 1));
            faults.insert(faults.end(), found.begin(), found.end());
        }
    }
    return faults;
}

Faults ProofreadTranslations(std::string_view csv) {
    const App::TranslationTable table(csv);
    Faults faults;
    for (const std::string& row : Split(csv, '\n')) {
        // The key is what stands before the first comma, or the whole row when there is none.
        const std::string key = row.substr(0, row.find(','));
        // Blank rows and rows whose key contains "//" are not taken for texts.
        if (Trim(key).empty() || Contains(key, "//")) continue;
        for (int language = 0; language < std::ssize(kLanguages); ++language) {
            const std::string* text = table.Find(key, language);
            // A text of nothing but blanks counts as lacking, just like a missing one.
            if (!text || Trim(*text).empty()) faults.push_back(fmt::format("{} lacks {}", kLanguages[language], key));
        }
    }
    return faults;
}

namespace {

/// A call that reads a text by its key, and the literal key or "stem + suffix" that it is given.
const std::regex kKeyCall(R"(\b(Translate|ShowNotice|ReadContent|ReadContentInLanguage)\(\s*([^,)]*))");
// The quotes must enclose the whole argument, so a literal with something added to it does not
// pass as a key.
const std::regex kLiteralKey(R"re(^"([^"]+)"$)re");
// Takes a variable's name, whatever it is, and the literal added to it. Only the literal is used,
// and the stems come from the records in the same file.
const std::regex kStemAndSuffix(R"re(^(\w+) \+ "([^"]+)"$)re");
/// Where a file keeps its stems: the first text of each `Wording` record.
const std::regex kStemRecord(R"re(\bWording\s+\w+\s*\{\s*"([^"]+)")re");
/// The parameter of a function that hands a key on, rather than naming one.
const std::regex kHandedOn(R"(^(std::string_view )?(key|queryKey)$)");

}  // namespace

Faults ProofreadKeysInCode(std::string_view file, std::string_view code, const App::TranslationTable& table) {
    Faults faults;
    // Reports a key once for each language that lacks it, at the line of the call.
    const auto expectKey = [&](const std::string& key, int line) {
        for (int language = 0; language < std::ssize(kLanguages); ++language) {
            const std::string* text = table.Find(key, language);
            if (!text || Trim(*text).empty())
                faults.push_back(fmt::format("{}:{}: {} lacks {}", file, line, kLanguages[language], key));
        }
    };

    // The regex iterators below work on a string's own iterators, and their matches point into it,
    // so the copy has to live as long as they do.
    const std::string text(code);
    std::vector<std::string> stems;
    if (Contains(code, "Wording"))
        for (auto found = std::sregex_iterator(text.begin(), text.end(), kStemRecord); found != std::sregex_iterator();
             ++found)
            stems.push_back((*found)[1]);

    // Calls are read line by line. One whose argument only starts on the next line yields an empty
    // argument here and is reported as unreadable.
    const std::vector<std::string> lines = Split(code, '\n');
    for (int index = 0; index < std::ssize(lines); ++index) {
        const int line = index + 1;
        // A plain search passes over most work for the slower regex, which then sees only lines
        // that may hold a call.
        if (!Contains(lines[index], "Translate(") && !Contains(lines[index], "ShowNotice(") &&
            !Contains(lines[index], "ReadContent"))
            continue;
        for (auto call = std::sregex_iterator(lines[index].begin(), lines[index].end(), kKeyCall);
             call != std::sregex_iterator(); ++call) {
            // Ends before the first comma or closing bracket, so further arguments are left out.
            // It is a named string because `part` points into it.
            const std::string argument((*call)[2]);
            std::smatch part;
            if (std::regex_match(argument, part, kLiteralKey)) {
                expectKey(part[1], line);
            } else if (std::regex_match(argument, part, kStemAndSuffix) && !stems.empty()) {
                // The code does not tell which record is in use, so the suffix is tried with all
                // stems of the file: "gift" and "gem" with "Title" need both "giftTitle" and
                // "gemTitle".
                for (const std::string& stem : stems) expectKey(stem + std::string(part[2]), line);
            } else if (!std::regex_match(argument, kHandedOn)) {
                // Reached by an argument that is neither a literal, nor a stem with a suffix in a
                // file that has stems, nor a key handed on. Reporting it keeps such a call from
                // going unchecked in silence.
                faults.push_back(fmt::format("{}:{}: no key can be read from {}({})", file, line,
                                             std::string((*call)[1]), argument));
            }
        }
    }
    return faults;
}

}  // namespace Tandrel
