/*
 * Reads the catalogue as the game does, from shelves and banners down to books, chapters and
 * scripts, and checks what happens when the network or the disk fails. Collections are fetched
 * from the test server, while scripts go through a cache in the data folder. Tests count the
 * requests and look for the cache file to tell where a script came from. The last test uses the
 * packaged books alone.
 */
#include <filesystem>
#include <set>

#include "core/content/Book.h"
#include "core/content/Collections.h"
#include "core/content/OfflineBookshelf.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "support/FixtureBook.h"
#include "support/ServerTest.h"

namespace Tandrel::Content {
namespace {

// The second line has an empty type and no actor, to show that such a line loads and fails only
// when its speaker is asked for.
constexpr auto kScript = R"([{"id": 4, "Type": "dialog", "Actor": "Narrator", "Line": "Rain."}, {"Type": ""}])";

class CatalogueTest : public ServerTest {
protected:
    // The server's address goes last, after the list's own arguments. value() throws if the fetch
    // left no documents, which fails the test, and the documents are returned as a copy that
    // outlives the list.
    template <class List, class... Arguments>
    auto FetchAll(Arguments... arguments) {
        const auto list = std::make_shared<List>(arguments..., m_server.Url());
        Await(list->Fetch({"category"}));
        return list->documents.value();
    }

    // The book has to be published before its stories are fetched; at(0) throws if chapter 1 has
    // none.
    std::shared_ptr<Story> FixtureStory() {
        Publish(m_server, m_book);
        return FetchAll<StoryList>(m_book.id, 1).at(0);
    }

    std::filesystem::path CacheFile(const Story& story) const {
        return m_dataFolder.Path() / "books" / m_book.id / "chapters/1" / (story._id + ".json");
    }

    FixtureBook m_book{.scripts = {kScript}};
};

TEST_F(CatalogueTest, EveryBookOfEveryRowCanBeReadDownToItsScripts) {
    // A set, so that a book found in several rows is walked through once.
    std::set<std::string> ids;
    for (const auto& row : FetchAll<BannerList>()) ids.insert(row->books.begin(), row->books.end());
    for (const auto& row : FetchAll<BookshelfList>()) ids.insert(row->books.begin(), row->books.end());
    for (const auto& row : FetchAll<LibraryList>()) ids.insert(row->books.begin(), row->books.end());
    EXPECT_EQ(m_requests.Count("/bookshelves?populates[]=category"), 1);
    ASSERT_FALSE(ids.empty());

    for (const std::string& id : ids) {
        const auto book = Await(Api::ApiHandler::Configured().GetOneById<Book>(
            "books", id, {"populates[]=category", "populates[]=status"}));
        ASSERT_TRUE(book && book->category && book->status && !book->authors.empty()) << id;
        // The collections fetched by book id must be as long as the lists in the book's own
        // record.
        EXPECT_EQ(FetchAll<HashtagsList>(id).size(), book->hashtags.size());
        const auto chapters = FetchAll<ChapterList>(id);
        EXPECT_EQ(chapters.size(), book->chapters.size());
        for (const auto& chapter : chapters) {
            const auto story = FetchAll<StoryList>(id, chapter->index).at(0);
            Await(story->LoadPlots(id, chapter->index, true));
            EXPECT_FALSE(story->plots.value().empty()) << book->title;
        }
    }
}

TEST_F(CatalogueTest, ACollectionFetchesOnceAtATimeAndRecoversFromFailures) {
    const auto shelves = std::make_shared<BookshelfList>(m_server.Url());
    const Task<> first = shelves->Fetch();
    // The first fetch is still running, so this one is done at once and sends nothing, which
    // leaves the count at 1.
    EXPECT_TRUE(shelves->Fetch().IsDone());
    Await(first);
    EXPECT_EQ(m_requests.Count("/bookshelves"), 1);

    // An error page is no JSON, so the fetch throws. Three refusals use up every attempt without
    // an exception, but the documents of the earlier fetch are gone. The next fetch fills them
    // again.
    m_requests.Fail("/bookshelves", Fault::ErrorPage, {.count = 1});
    EXPECT_THROW(Await(shelves->Fetch()), JsonError);
    m_requests.Fail("/bookshelves", Fault::Refuse, {.count = 3});
    Await(shelves->Fetch());
    EXPECT_FALSE(shelves->documents);
    Await(shelves->Fetch());
    EXPECT_FALSE(shelves->documents.value().empty());

    EXPECT_THROW(Await(std::make_shared<ChapterList>("b", " ")->Fetch()), std::runtime_error);
    // Its owner lets go of this one at once.
    Await(std::make_shared<BannerList>(m_server.Url())->Fetch());
}

TEST_F(CatalogueTest, AScriptCrossesTheNetworkOnce) {
    const auto story = FixtureStory();
    Await(story->LoadPlots(m_book.id, 1, true));
    EXPECT_EQ(Files::Read(CacheFile(*story)), kScript);

    Restart();
    // The loaded lines are dropped as well, so they have to be read again. The request count stays
    // at 1, which means they came from the cache file.
    story->plots.reset();
    Await(story->LoadPlots(m_book.id, 1, true));
    EXPECT_EQ(m_requests.Count("/scripts/"), 1);
    ASSERT_EQ(story->plots.value().size(), 2);
    EXPECT_EQ(story->plots->front().Text(), "Rain.");
    EXPECT_EQ(story->plots->back().Type, "");
    EXPECT_THROW(story->plots->back().Speaker(), std::runtime_error);
}

TEST_F(CatalogueTest, WhatIsNotAWholeScriptNeverStaysInTheCache) {
    const auto story = FixtureStory();
    // Three faults and three wrong bodies, each for one request, are met by six loads. Each load
    // may leave neither lines nor a cache file, or a later load would take the bad file for the
    // script. The last body is valid JSON, but an object and not a list.
    for (const Fault fault : {Fault::Refuse, Fault::ErrorPage, Fault::CutShort}) {
        m_requests.Fail("/scripts/", fault, {.count = 1});
    }
    for (const char* body : {"", "<html>Sign in to this network</html>", "{}"}) {
        m_requests.Answer("/scripts/", {.body = body}, {.count = 1});
    }
    for (int attempt = 0; attempt < 6; ++attempt) {
        Await(story->LoadPlots(m_book.id, 1, true));
        EXPECT_FALSE(story->plots) << attempt;
        EXPECT_FALSE(std::filesystem::exists(CacheFile(*story))) << attempt;
    }
    // The scripted replies are used up, so the seventh load gets the real script.
    Await(story->LoadPlots(m_book.id, 1, true));
    EXPECT_TRUE(story->plots);
}

TEST_F(CatalogueTest, AScriptThatCannotBeStoredInTheDataFolderIsNotLoaded) {
    const auto story = FixtureStory();
    // The book id is part of the cache path, and this one leads out of the data folder. It is
    // refused before anything is requested.
    Await(story->LoadPlots("../../outside", 1, true));
    EXPECT_TRUE(WasLogged("Refused a path"));
    EXPECT_EQ(m_requests.Count("/scripts/"), 0);

    // A file with the folder's name keeps the cache folder from being created, so the script
    // cannot be stored and is not loaded either.
    Files::WriteWhole(m_dataFolder.Path() / "books", "a file in the folder's place");
    Await(story->LoadPlots(m_book.id, 1, true));
    EXPECT_FALSE(story->plots);
}

TEST_F(CatalogueTest, BuiltInBooksNeedNoServer) {
    const auto shelf = Resources::Load<OfflineBookshelf>("settings/OfflineBookshelf");
    ASSERT_EQ(shelf->books.size(), 2);
    for (const auto& book : shelf->books) {
        EXPECT_TRUE(book->cover && book->scover && book->bcover && book->lcover);
        const auto story = std::make_shared<Story>();
        Await(story->LoadPlots(book->_id, 0, false));
        const std::size_t firstChapterLines = story->plots.value().size();

        // A chapter that does not exist is logged, and the lines loaded before it stay as they
        // were.
        Await(story->LoadPlots(book->_id, 99, false));
        EXPECT_TRUE(WasLogged(book->_id + "/99 cound not be loaded"));
        EXPECT_EQ(story->plots.value().size(), firstChapterLines);
    }
    // "/" matches any path, so not a single request may have been sent.
    EXPECT_EQ(m_requests.Count("/"), 0);
}

}  // namespace
}  // namespace Tandrel::Content
