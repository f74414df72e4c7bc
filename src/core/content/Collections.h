/*
 * Binds each record type to a collection that knows which server path to ask. Every class
 * overrides SendFetchRequest and leaves the rest to Api::Collection. Lists that belong to one book
 * get its id from BookCollection, and StoryList adds the chapter.
 */
#pragma once

#include <string>

#include "core/api/Collection.h"
#include "core/content/Chapter.h"
#include "core/content/Records.h"
#include "core/content/Story.h"

/// The catalogue's paths on the server, each as a collection.
namespace Tandrel::Content {

class BannerList : public Api::Collection<Banner> {
public:
    using Collection::Collection;

private:
    Reply SendFetchRequest(const Api::Params& populates) override;
};

class BookshelfList : public Api::Collection<Bookshelf> {
public:
    using Collection::Collection;

private:
    Reply SendFetchRequest(const Api::Params& populates) override;
};

class LibraryList : public Api::Collection<Library> {
public:
    using Collection::Collection;

private:
    Reply SendFetchRequest(const Api::Params& populates) override;
};

// Holds the book's id for the lists under one book. It leaves SendFetchRequest to its subclasses,
// which put the id into their paths.
template <class TDocument>
class BookCollection : public Api::Collection<TDocument> {
public:
    BookCollection(std::string book, std::string apiUrl)
        : Api::Collection<TDocument>(std::move(apiUrl)), m_bookId(std::move(book)) {}

    // Once the id is cleared, a request would go to a path with an empty book part, such as
    // books//chapters, so a disposed list must not fetch again.
    void Dispose() override {
        Api::Collection<TDocument>::Dispose();
        m_bookId.clear();
    }

    const std::string& bookId() const { return m_bookId; }

private:
    std::string m_bookId;
};

/// This and `HashtagsList` ask the configured server, whatever address they were given.
class ChapterList : public BookCollection<Chapter> {
public:
    using BookCollection::BookCollection;

private:
    Reply SendFetchRequest(const Api::Params& populates) override;
};

class HashtagsList : public BookCollection<Hashtag> {
public:
    using BookCollection::BookCollection;

private:
    Reply SendFetchRequest(const Api::Params& populates) override;
};

class StoryList : public BookCollection<Story> {
public:
    // The inherited constructor takes no chapter, so this one is written out.
    StoryList(std::string book, int chapter, std::string apiUrl)
        : BookCollection(std::move(book), std::move(apiUrl)), m_chapterIndex(chapter) {}

    int chapterIndex() const { return m_chapterIndex; }

private:
    Reply SendFetchRequest(const Api::Params& populates) override;

    // Set once by the constructor; Dispose leaves it as it is.
    int m_chapterIndex;
};

}  // namespace Tandrel::Content
