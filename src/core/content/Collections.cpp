/*
 * Gives each collection its request: a fixed path for the home screen's rows, and a path built
 * from the book's id for the rest.
 */
#include "core/content/Collections.h"

namespace Tandrel::Content {

BannerList::Reply BannerList::SendFetchRequest(const Api::Params& populates) {
    return m_api().GetList<Banner>("banners", populates);
}

BookshelfList::Reply BookshelfList::SendFetchRequest(const Api::Params& populates) {
    return m_api().GetList<Bookshelf>("bookshelves", populates);
}

LibraryList::Reply LibraryList::SendFetchRequest(const Api::Params& populates) {
    return m_api().GetList<Library>("librarys", populates);
}

ChapterList::Reply ChapterList::SendFetchRequest(const Api::Params& populates) {
    return Api::ApiHandler::Configured().GetList<Chapter>("books/" + bookId() + "/chapters", populates);
}

HashtagsList::Reply HashtagsList::SendFetchRequest(const Api::Params& populates) {
    return Api::ApiHandler::Configured().GetList<Hashtag>("books/" + bookId() + "/hashtags", populates);
}

// Book b1 and chapter 2 give books/b1/chapters/2/stories. The chapter goes in as it was given to
// the constructor, and unlike the two lists above this one asks through its own m_api.
StoryList::Reply StoryList::SendFetchRequest(const Api::Params& populates) {
    return m_api().GetList<Story>(fmt::format("books/{}/chapters/{}/stories", bookId(), m_chapterIndex), populates);
}

}  // namespace Tandrel::Content
