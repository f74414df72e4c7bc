/*
 * Fills a shelf with book cards under a loading job, then shows or hides the whole shelf by
 * language. `Init` stores the document and starts `Fill`, which fetches the books, adds a card for
 * each and records the shelf's id last. `LanguageDisplayForceUpdate` looks the shelf up by that
 * id, so `Fill` ends with a call to it.
 */
#include "library/UIBookshelf.h"

#include "core/app/InternetManager.h"
#include "core/app/LoadingJob.h"
#include "core/app/MultiLanguageManager.h"
#include "core/files/MiscAssetsBundleManager.h"
#include "engine/runtime/Binder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "library/BookShelfIAPBanner.h"
#include "library/UIBook.h"

namespace Tandrel::Library {
namespace {

using App::MultiLanguageManager;

constexpr float kHeightWithCovers = 580;
constexpr float kProgressOfRequests = 0.2f;
constexpr float kProgressOfCards = 0.8f;

}  // namespace

void UIBookshelf::BindFields(Binder& binder) {
    m_strip.BindFields(binder);
    binder.Field("m_categoryLabel", m_categoryLabel);
    binder.Field("m_rectSize", m_rectSize);
}

void UIBookshelf::OnCreate() {
    // Without a manager the shelf is not registered, yet `Fill` still applies the language once by
    // itself.
    if (MultiLanguageManager::instance) MultiLanguageManager::instance->RegisterUIBookshelfObject(this);
}

void UIBookshelf::Init(DocumentPtr shelf) {
    UIDocument::Init(std::move(shelf));
    m_categoryLabel->SetText(BookStrip::TitleOf(*document()));
    Fill();
}

Fire UIBookshelf::Fill() {
    // Lives until the coroutine ends, across the wait and on the early return too, which is how
    // the shelf holds the loading screen.
    const App::LoadingJob job;
    const auto requests = BookStrip::FetchBooks(document()->books);
    Log::Warning("Start spawning bookshelf");
    const BookStrip::Books books = co_await requests;
    Log::Warning("Finish spawning bookshelf");
    if (IsBeingDestroyed()) co_return;

    job.Report(kProgressOfRequests);
    for (std::size_t i = 0; i < books.size(); ++i) {
        AddCard(books[i]);
        // Runs only when there is at least one book, so the division never meets a size of zero.
        job.Report(kProgressOfCards / static_cast<float>(books.size()) * static_cast<float>(i));
    }
    // Has to be stored before the call below, which looks the shelf up by it.
    m_bookshelfID = document()->_id;
    LanguageDisplayForceUpdate();
}

void UIBookshelf::AddCard(const std::shared_ptr<Content::Book>& book) {
    const Ref<UIBook> card = m_strip.AddCard(book);
    card->UseBookSmallCover(book);
    card->BookStatus(*book);
    card->onClick.Add(this, &UIBookshelf::OnClick);
    // One book with a cover is enough to set the height for the whole shelf. Without any, the
    // height stays as it was.
    if (book->cover) m_rectSize->SetHeight(kHeightWithCovers);
}

void UIBookshelf::LanguageDisplayForceUpdate() {
    const Files::MiscData& data = *Files::MiscAssetsBundleManager::instance->miscData;
    // Hides as well as shows, so a later call in another language can bring the shelf back.
    SetActive(data.ReadBookshelfMatchLanguage(m_bookshelfID, MultiLanguageManager::CurrentLanguage()));
    if (BookShelfIAPBanner::instance) BookShelfIAPBanner::instance->ReorderIAPBannerPosition();
}

void UIBookshelf::OnClick(Ref<UIDocument<Content::Book>> card) const {
    App::InternetManager::instance->CheckInternetConnection(false);
    m_strip.OpenDetails(card->document(), BookOpener::Unpublished::StaysClosed);
}

}  // namespace Tandrel::Library
