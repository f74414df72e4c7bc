/*
 * Proofreads the content that ships, and then checks the proofreader itself on small made-up
 * samples. The first two tests read the real books, the translation table and the source code. The
 * other three mostly plant one defect at a time and compare the exact messages, so a change of
 * wording, numbering or order in the proofreader has to be made here too. In those messages script
 * lines count from 0, chapters and source lines from 1.
 */
#include "bake/Files.h"
#include "core/app/TranslationTable.h"
#include "engine/io/Resources.h"
#include "engine/runtime/Strings.h"
#include "support/ChapterTest.h"
#include "support/EngineTest.h"
#include "support/Proofreader.h"
#include "support/ShippedBooks.h"

namespace Tandrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using BadContentTest = EngineTest;

TEST_F(BadContentTest, NoneIsShipped) {
    const std::vector<Bake::BookSource> books = ShippedBooks();
    // Without books the loop below would pass having checked nothing.
    ASSERT_FALSE(books.empty());
    for (const Bake::BookSource& book : books) {
        for (const std::string& fault : Proofread(book)) ADD_FAILURE() << fault;
    }
    EXPECT_THAT(ProofreadTranslatedBooks(books), IsEmpty());
    // A book with an original is a translation. The floor of 6 keeps the check above from passing
    // just because no translation was found.
    EXPECT_GE(std::ranges::count_if(books, [](const auto& book) { return !book.original.empty(); }), 6);
    EXPECT_THAT(ProofreadTranslations(Resources::Read("translations.csv").value()), IsEmpty());
}

TEST_F(BadContentTest, EveryKeyThatTheCodeNamesIsTranslated) {
    const App::TranslationTable table(Resources::Read("translations.csv").value());
    int sources = 0;
    for (const std::filesystem::path& file : Bake::ListFiles(CodeFolder())) {
        if (file.extension() != ".cpp" && file.extension() != ".h") continue;
        ++sources;
        const std::string code = Bake::ReadFile(CodeFolder() / file);
        // A failure is added without ending the test, so one run lists the faults of every file.
        for (const std::string& fault : ProofreadKeysInCode(file.string(), code, table)) ADD_FAILURE() << fault;
    }
    // Guards against a wrong or nearly empty folder, where no fault could turn up.
    EXPECT_GT(sources, 100);
}

TEST_F(BadContentTest, ATranslationRunsItsOriginalsCommandsInTheirOrder) {
    Bake::BookSource original;
    original.folder = "books/sample";
    // Mirror and Player share the figure heroine. The translation's cast below gives that figure
    // to Espelho instead, so the renamed speaker counts as the same one.
    original.cast = {{"Player", "heroine"}, {"Mirror", "heroine"}, {"Anna", "mei"}};
    original.chapters.resize(2);
    original.chapters[0].script = ScriptJson("@story | ends");
    const std::string rows =
        "@bg | fades in cafe\nAnna | Tea?!CHOICE!\n@choice | creates tea1 15 Two sugars\n@choice | creates tea2 0 None"
        "\n@choice | shows\n@Choice | tea1\n@headphonebox | Anna One, two.\n@Anna | leaves\n@Choice | tea2\n"
        "@userplayerskin | Mirror\n@Mirror | superLeaves\n@bg | fades in cafe\n@story | ends";
    original.chapters[1].script = ScriptJson(rows);
    Bake::BookSource translation = original;
    translation.folder = "books/amostra";
    translation.original = "sample";
    translation.cast = {{"Player", "heroine"}, {"Espelho", "heroine"}, {"Anna", "mei"}};
    const auto translated = [&](std::string_view from, std::string_view to) { return ReplaceAll(rows, from, to); };

    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {translated("Two sugars", "Dois torrões"), {}},
        {translated("One, two.", "Um, dois."), {}},
        {ReplaceAll(translated("Mirror", "Espelho"), "Tea?", "Chá?"), {}},
        {translated("@Mirror", "@Reflejo"),
         {R"(amostra, chapter 2, line 10: lacks the original's line 10, "@Mirror superLeaves")",
          R"(amostra, chapter 2, line 10: adds "@Reflejo superLeaves")"}},
        {translated("tea1 15", "tea1 10"),
         {R"(amostra, chapter 2, line 2: lacks the original's line 2, "@choice creates tea1 15")",
          R"(amostra, chapter 2, line 2: adds "@choice creates tea1 10")"}},
        {translated("@Anna | leaves\n", ""),
         {R"(amostra, chapter 2, line 7: lacks the original's line 7, "@Anna leaves")"}},
        {translated("@userplayerskin", "@Anna | enters\n@userplayerskin"),
         {R"(amostra, chapter 2, line 9: adds "@Anna enters")"}},
        {translated("@bg | fades in cafe\n@story", "@story"),
         {R"(amostra, chapter 2, line 11: lacks the original's line 11, "@bg fades in cafe")"}},
        {translated("@Anna | leaves\n@Choice | tea2", "@Choice | tea2\n@Anna | leaves"),
         {R"(amostra, chapter 2, line 7: lacks the original's line 7, "@Anna leaves")",
          R"(amostra, chapter 2, line 8: adds "@Anna leaves")"}},
    };
    for (const auto& [translatedRows, faults] : cases) {
        translation.chapters[1].script = ScriptJson(translatedRows);
        EXPECT_EQ(ProofreadTranslatedBooks({original, translation}), faults) << translatedRows;
    }

    translation.chapters.pop_back();
    EXPECT_THAT(ProofreadTranslatedBooks({original, translation}),
                ElementsAre(R"(amostra: chapter count 1, and 2 in "sample")"));
    translation.original = "elsewhere";
    EXPECT_THAT(ProofreadTranslatedBooks({original, translation}), ElementsAre(R"(amostra: no original "elsewhere")"));
}

TEST_F(BadContentTest, AKeyInTheCodeIsNamedWhereALanguageLacksIt) {
    // An empty cell counts as lacking, which is why Spanish misses Shop_Owned. Notes is no
    // language: it is empty in both rows and no fault is expected for it.
    const App::TranslationTable table(
        "Key,English,Portuguese,Spanish,Notes\nShop_Owned,Owned,Adquirido,,\nEnd_Title,Done,Fim,Fin,\n");
    // In the third case the stem End joins both suffixes: the table has End_Title, but End_Btn in
    // no language. Without a Wording in the text the same kind of call cannot be resolved and is
    // reported itself, as is a key that is not a literal. A function that passes on its own
    // parameter is let through.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {R"(label->SetText(MultiLanguageManager::Translate("Shop_Owned", "Owned"));)",
         {"a.cpp:1: Spanish lacks Shop_Owned"}},
        {"\n    Library::ShowNotice(\"Shop_Gone\");",
         {"a.cpp:2: English lacks Shop_Gone", "a.cpp:2: Portuguese lacks Shop_Gone",
          "a.cpp:2: Spanish lacks Shop_Gone"}},
        {"constexpr Wording kEnd{\"End\", \"Done\"};\nTranslate(stem + \"_Title\");\nTranslate(stem + \"_Btn\", b);",
         {"a.cpp:3: English lacks End_Btn", "a.cpp:3: Portuguese lacks End_Btn", "a.cpp:3: Spanish lacks End_Btn"}},
        {"Translate(stem + \"_Title\");", {R"(a.cpp:1: no key can be read from Translate(stem + "_Title"))"}},
        {"ShowNotice(Keys::kGone);", {"a.cpp:1: no key can be read from ShowNotice(Keys::kGone)"}},
        {"void ShowNotice(std::string_view key) { Translate(key); }", {}},
    };
    for (const auto& [code, faults] : cases) EXPECT_EQ(ProofreadKeysInCode("a.cpp", code, table), faults) << code;
}

TEST_F(BadContentTest, AFaultIsNamedWithItsBookChapterAndLine) {
    // The number is that of the row at fault, not of the place where the fault shows: the answer
    // a1 without a marker is reported at the row that creates it. The last case does have an end
    // on one branch, but the jump in row 3 goes back to row 2 and never reaches one.
    const std::pair<std::string, std::string> cases[] = {
        {"@backdrop | fades in cafe", R"(0: unknown command "@backdrop")"},
        {"@Anna | dances", R"(0: unknown direction "dances")"},
        {"@story | jumps if brave attic", R"(0: no tag "attic")"},
        {"@choice | creates a1 0 A\n@choice | creates a2 0 B\n@choice | shows\n@Choice | a2", R"(0: no marker "a1")"},
        {"@bg | fades in nowhere", R"(0: no asset "nowhere")"},
        {"@sfx | plays kazoo", R"(0: no asset "kazoo")"},
        {"@particlevfx | plays frogs", R"(0: no asset "frogs")"},
        {"Anna | Hello. | smug", R"(0: no expression "smug")"},
        {"Ben | Hello.", R"(0: no figure for "Ben")"},
        {"@clotheschangenow | Anna 9", R"(0: no style "9")"},
        {"@hair | creates cut /Cut 5 0 Bob&Neat.\n@hair | shows\n@Hair | cut", R"(0: no style "5")"},
        {"@clothesassignwing | /Gown", R"(0: no style is stored as "/Gown")"},
        {"@tag | again\n@story | jumps to again", R"(1: no way to the end after "jumps to again")"},
        {"@Anna | enters\n@Anna | superLeaves\nAnna | Still here?", R"(2: unseen after superLeaves, "Anna")"},
        {"@story | jumps if late out\n@story | ends\n@tag | out\n@story | jumps to out",
         R"(3: no way to the end after "jumps to out")"},
    };
    Bake::BookSource book;
    book.folder = "books/sample";
    book.cast = {{"Player", "heroine"}, {"Anna", "mei"}};
    book.chapters.resize(2);
    book.chapters[0].script = ScriptJson("@story | ends");
    for (const auto& [rows, fault] : cases) {
        // The added ending keeps sound rows from being reported for having no way to the end, so
        // that one fault remains.
        book.chapters[1].script = ScriptJson(rows + "\n@story | ends");
        EXPECT_THAT(Proofread(book), ElementsAre("sample, chapter 2, line " + fault));
    }

    const std::string offer =
        "Anna | Run or walk?!CHOICE!\n@choice | creates r1 0 Run\n@choice | shows\n@Choice | r1\n";
    book.chapters[1].script = ScriptJson(offer + "@story | ends");
    EXPECT_THAT(Proofread(book), IsEmpty()) << "a book from the server brings nobody on for an offer";
    // The script is unchanged, so the id alone turns the offer by Anna into a fault. The same
    // offer put by the player passes.
    book.id = "Offline9";
    EXPECT_THAT(Proofread(book), ElementsAre(R"(sample, chapter 2, line 0: an offer sends off "Anna")"));
    book.chapters[1].script = ScriptJson(ReplaceAll(offer, "Anna |", "Player |") + "@story | ends");
    EXPECT_THAT(Proofread(book), IsEmpty());

    // This time no ending is added, so the script runs out after row 0.
    book.chapters[1].script = ScriptJson("Anna | And then");
    EXPECT_THAT(Proofread(book), ElementsAre(R"(sample, chapter 2, line 0: no way to the end after "And then")"));
    EXPECT_THAT(ProofreadTranslations("Key,English,Portuguese,Spanish,Notes\nYes,Yes,Sim,Sí,\nNo,No,,No,\n"),
                ElementsAre("Portuguese lacks No"));
}

}  // namespace
}  // namespace Tandrel
