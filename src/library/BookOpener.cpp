#include "library/BookOpener.h"

#include "core/api/ApiHandler.h"
#include "core/app/Config.h"
#include "core/app/SceneController.h"
#include "core/app/SystemController.h"
#include "core/content/Book.h"
#include "core/content/Collections.h"
#include "core/content/OfflineBook.h"
#include "core/files/FileSystem.h"
#include "engine/runtime/Screens.h"
#include "engine/ui/Popup.h"
#include "library/Notice.h"
#include "library/UIBookDetails.h"

namespace Tandrel::Library {
namespace {

using App::SystemController;

/// As many as the client's attempts at a reply that does not come.
constexpr int kBookTries = 3;

struct Page {
    std::string bookId;
    int chapterCount = 0;
    std::vector<std::string> hashtags;
    /// Without one, the pop-up keeps its placeholder.
    SpritePtr cover;
};

Page PageOf(const Content::BookInfo& book) {
    return {book._id, static_cast<int>(book.chapters.size()), book.hashtags, book.cover};
}

Ref<UIBookDetails> MakeDetails(const Page& page, std::shared_ptr<Content::ChapterList> chapters) {
    const Ref<Popup> popup = Popup::Get("UIPopupBookDetails");
    const Ref<UIBookDetails> details = popup->GetComponent<UIBookDetails>();
    details->AssignMaxChapter(page.chapterCount);
    details->Init(std::move(chapters), page.bookId);
    for (const std::string& hashtag : page.hashtags) details->AddHashTag(hashtag);
    if (page.cover) popup->SetImagesSprites({page.cover, page.cover});
    return details;
}

/// A server's book is labelled from the reading context.
Ref<Popup> MakeLabelledPopup(const Page& page, const std::shared_ptr<Content::ChapterList>& chapters) {
    const Ref<Popup> popup = MakeDetails(page, chapters)->GetComponent<Popup>();
    const SystemController& context = *SystemController::instance;
    popup->SetLabelsTexts({context.book_name, chapters->documents->front()->title, context.book_desc});
    return popup;
}

void AssignBlurb(const Content::BookInfo& book) {
    SystemController::instance->AssignBookInfo(book.desc);
    SystemController::instance->AssignBookAuthor(book.authors.empty() ? "" : book.authors.front().name);
}

}  // namespace

Task<std::shared_ptr<Content::Book>> BookOpener::FetchBook(std::string id) {
    try {
        const Api::Params populates{"populates[]=category", "populates[]=status"};
        // The server's "not found" and a gateway's error page are JSON too, and read as a book without an id. The
        // client takes either for an answer, but the page may be gone at the next try, and a card left out stays out.
        for (int tries = 0; tries < kBookTries; ++tries) {
            auto book = co_await Api::ApiHandler::Configured().GetOneById<Content::Book>("books", id, populates);
            if (!book) break;
            if (!book->_id.empty()) co_return book;
        }
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
    co_return nullptr;
}

void BookOpener::AssignReadingContext(const Content::BookInfo& book) {
    AssignBlurb(book);
    SystemController::instance->AssignBookName(book.title);
    SystemController::instance->AssignBookHashtags(book.hashtags);
}

Ref<UIBookDetails> BookOpener::Prepare(const Content::OfflineBook& book) {
    AssignBlurb(book);
    return MakeDetails(PageOf(book), nullptr);
}

Task<> BookOpener::Open(std::shared_ptr<Content::Book> book, Unpublished unpublished) const {
    const ChapterListPtr chapters = co_await ChaptersOf(book->_id);
    // A slow answer must not take over the reading context of a chapter that is starting.
    if (!chapters || App::SceneController::instance->isLoading) co_return;

    AssignReadingContext(*book);
    const Ref<Popup> popup = MakeLabelledPopup(PageOf(*book), chapters);
    const bool opens = unpublished == Unpublished::Opens || (book->status && book->status->published);
    if (opens) co_return popup->Show();
    // A tap on a book that cannot be opened yet is answered, so that the card does not look broken.
    popup->Hide();
    ShowNotice("BK_Notice_ComingSoon");
}

Fire BookOpener::ReopenCurrentBook(Hashtags hashtags) const {
    const Ref<SystemController> context = SystemController::instance;
    Page page{context->bookID, context->maxhapterID};
    const ChapterListPtr chapters = co_await ChaptersOf(page.bookId);
    if (!chapters || context->bookID != page.bookId) co_return;

    if (hashtags == Hashtags::Shown) page.hashtags = context->book_hashtags;
    page.cover = co_await Files::FileSystem::Instance()->LoadSprite("", "books/" + page.bookId + "/bookcover.png");
    MakeLabelledPopup(page, chapters)->Show();
}

Task<BookOpener::ChapterListPtr> BookOpener::ChaptersOf(std::string bookId) const {
    const std::shared_ptr<Cache> cache = m_cachedChapterList;
    if (const auto found = cache->find(bookId); found != cache->end()) co_return found->second;

    const int screen = Screens::ActiveIndex();
    const auto chapters = std::make_shared<Content::ChapterList>(bookId, App::Config::ServerUrl());
    try {
        co_await chapters->Fetch();
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
    if (Screens::ActiveIndex() != screen) co_return nullptr;
    if (chapters->documents && !chapters->documents->empty()) co_return cache->emplace(bookId, chapters).first->second;
    ShowNotice("BK_Notice_NoChapters");
    co_return nullptr;
}

}  // namespace Tandrel::Library
