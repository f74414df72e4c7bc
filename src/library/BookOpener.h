#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Ref.h"
#include "engine/runtime/Task.h"

namespace Tandrel::Content {
class Book;
struct BookInfo;
class ChapterList;
struct OfflineBook;
}  // namespace Tandrel::Content

namespace Tandrel::Library {

class UIBookDetails;

/// The way from a card to its book's details. Each row, card or hub has one, which remembers the chapter lists that it
/// has fetched. The details stay closed, and the reader is told, when a book's chapters cannot be had.
class BookOpener {
public:
    enum class Unpublished { StaysClosed, Opens };
    enum class Hashtags { LeftOut, Shown };

    /// The book with its category and status, or null when it cannot be had.
    static Task<std::shared_ptr<Content::Book>> FetchBook(std::string id);
    /// Gives the reading context the book's title, description, author and hashtags.
    static void AssignReadingContext(const Content::BookInfo& book);
    /// Fills a new pop-up and the reading context, and leaves it to the caller to show the pop-up.
    static Ref<UIBookDetails> Prepare(const Content::OfflineBook& book);

    Task<> Open(std::shared_ptr<Content::Book> book, Unpublished unpublished) const;
    /// Opens the server's book that the reading context holds.
    Fire ReopenCurrentBook(Hashtags hashtags) const;

private:
    using ChapterListPtr = std::shared_ptr<Content::ChapterList>;
    using Cache = std::map<std::string, ChapterListPtr>;

    /// Null when the reader has been told of a failure, or has left the screen.
    Task<ChapterListPtr> ChaptersOf(std::string bookId) const;

    /// Shared with the fetches in flight, which may outlive the opener.
    std::shared_ptr<Cache> m_cachedChapterList = std::make_shared<Cache>();
};

}  // namespace Tandrel::Library
